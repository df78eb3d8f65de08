// Whether a stream is a terminal, on POSIX systems.
#include <unistd.h>

#include <cstdio>

bool progressIsTerminal(std::FILE* out) {
    return isatty(fileno(out)) == 1;
}
