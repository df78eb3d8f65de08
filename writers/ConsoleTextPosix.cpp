/*
 * Writes the UTF-8 bytes unchanged; fputs returns EOF on failure.
 */
#include "writers/ConsoleText.h"

bool ConsoleText::write(std::FILE* stream, const std::string& utf8) {
    return std::fputs(utf8.c_str(), stream) >= 0;
}
