/*
 * POSIX processes already have standard streams, so nothing is attached.
 */
#include <cstdio>

#include "app/Console.h"

void Console::attach() {}

void Console::print(const std::string& text, bool error) {
    std::fputs(text.c_str(), error ? stderr : stdout);
}
