// Reading a whole input file that must be a regular file, without ever
// waiting: a named pipe (FIFO) with no writer would block the open, a
// device such as /dev/zero would never end, a socket or a folder holds no
// bytes to read. Each is refused at once with the reason. One
// implementation per platform (RegularFilePosix.cpp, RegularFileWin32.cpp);
// paths are UTF-8.
#pragma once

#include <cstddef>
#include <string>

class RegularFile {
  public:
    // What the path turned out to be; only a regular file is read.
    enum class Kind { Regular, Unreadable, Folder, Pipe, Socket, Device, Other };

    // Reads the file's first `limit` bytes (fewer when it is shorter) into
    // `bytes` when it is a regular file. Unreadable: `systemError` holds the
    // system's reason ("No such file or directory").
    static Kind read(const std::string& path, std::size_t limit, std::string& bytes,
                     std::string& systemError);
};
