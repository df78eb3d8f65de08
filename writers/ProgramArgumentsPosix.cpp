/*
 * Keeps the argv bytes as POSIX gives them, with argv-style pointers into owned copies.
 */
#include "writers/ProgramArguments.h"

ProgramArguments::ProgramArguments(int argc, char** argv) : arguments_(argv, argv + argc) {
    for (const std::string& a : arguments_) pointers_.push_back(a.c_str());
    pointers_.push_back(nullptr);
}
