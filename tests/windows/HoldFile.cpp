// hold_file FILE SECONDS: opens FILE for reading and writing and shares it
// with nobody, as a program that keeps its document locked does; prints
// "held" once it has it, and keeps it for SECONDS or until it is ended.
// FILE is in the ANSI code page (the tests give it an ASCII name).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hold_file FILE SECONDS\n");
        return 2;
    }
    const HANDLE h = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_file: cannot open %s (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
    CloseHandle(h);
    return 0;
}
