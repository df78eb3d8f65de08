// While an object of this class lives, every rename() in the process fails
// with the given error, as a failing disk or file system makes it fail. The
// test program's own rename() stands in for the C library's (a program's
// symbols come before those of its shared libraries), so the code under test
// runs unchanged.
#pragma once

class FailingRename {
  public:
    explicit FailingRename(int error);
    ~FailingRename();
    FailingRename(const FailingRename&) = delete;
    FailingRename& operator=(const FailingRename&) = delete;

    // The renames refused since this object was made.
    int refused() const;
};
