// Whether a stream is a console, on Windows.
#include <io.h>

#include <cstdio>

bool progressIsTerminal(std::FILE* out) {
    return _isatty(_fileno(out)) != 0;
}
