// quillow-export when things go wrong around it: a full disk, Ctrl+C or kill
// during a write, memory running out, a symbolic link or a pipe as the file,
// and a crash or power loss right after it reported success (the data and
// the new name are synced to the disk). Each ends with one line naming the
// file and the reason, and no file left behind that the user did not ask for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/export/ExportTool.h"

namespace fs = std::filesystem;

namespace {

int lines(const std::string& s) {
    return int(std::count(s.begin(), s.end(), '\n'));
}

// A full disk: /dev/full through a link for a direct write, a tiny tmpfs for
// the temporary file's path. One line with the reason, nothing from libpng,
// no file left.
TEST_F(ExportTool, FullDiskIsToldInOneLineWithTheReason) {
    fs::create_symlink("/dev/full", file("full.png"));
    fs::create_symlink("/dev/full", file("full.svg"));
    fs::create_symlink("/dev/full", file("full.csv"));
    const struct {
        std::string args, name;
    } cases[] = {{"-o full.png", "full.png"},
                 {"-o full.svg", "full.svg"},
                 {"--families full.csv", "full.csv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err,
                  "quillow-export: cannot write '" + c.name + "': No space left on device\n");
        EXPECT_EQ(listing(), (std::vector<std::string>{"full.csv", "full.png", "full.svg"}));
    }
}

TEST_F(ExportTool, FullFileSystemIsToldInOneLineWithTheReason) {
    const fs::path small = file("small");
    fs::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a 64 KiB tmpfs here (" << std::strerror(errno)
                     << "); needs root";
    // Unmounted however the test ends, before the fixture removes its folder.
    const struct Unmount {
        fs::path dir;
        ~Unmount() { umount(dir.c_str()); }
    } unmount{small};
    for (const std::string name : {"small/p.png", "small/p.svg"}) {
        SCOPED_TRACE(name);
        const Result r = run("-o " + name);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "quillow-export: cannot write '" + name + "': No space left on device\n");
        EXPECT_TRUE(listing(small).empty());
    }
    // The same with an older file there: it stays as it was.
    std::ofstream(small / "p.svg") << "older";
    EXPECT_EQ(run("-o small/p.svg").status, 1);
    EXPECT_EQ(slurp(small / "p.svg"), "older");
    EXPECT_EQ(listing(small), std::vector<std::string>{"p.svg"});
}

// Ctrl+C or kill while the file is being written: the temporary file is
// removed and the tool dies of the same signal, as its caller expects. The
// signal comes exactly at the tool's first write to the file (strace
// delivers it there), so no timing decides where it lands; strace then ends
// by the signal that ended the tool.
TEST_F(ExportTool, SignalDuringAWriteLeavesNoFile) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const struct {
        int sig;
        std::string name;
    } cases[] = {{SIGINT, "big.svg"},
                 {SIGTERM, "big.svg"},
                 {SIGINT, "big.png"},
                 {SIGTERM, "big.png"},
                 {SIGHUP, "big.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.sig)) + " " + c.name);
        const std::string output = file(c.name);
        const std::string inject =
            "write:signal=" + std::to_string(c.sig) + ":when=1";  // the first write() only
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            execlp("strace", "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e",
                   ("inject=" + inject).c_str(), QUILLOW_EXPORT, "--points", "99999", "-o",
                   output.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), c.sig);
        }
        EXPECT_TRUE(listing().empty()) << listing().front();
    }
}

// The rename that ends a write fails (an I/O error injected there): one line
// with the reason, status 1, an older file as it was, no temporary file.
TEST_F(ExportTool, FailedRenameIsToldAndChangesNothing) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    const std::string failRename =
        // LeakSanitizer cannot work under ptrace.
        "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null "
        "-e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=EIO";
    std::ofstream(file("old.svg")) << "older";
    const struct {
        std::string args, name;
    } cases[] = {{"-o old.svg", "old.svg"},
                 {"-o new.svg", "new.svg"},
                 {"-o new.png", "new.png"},
                 {"--families new.csv", "new.csv"},
                 {"-o new.svg --families old.svg.csv", "new.svg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args, failRename);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "quillow-export: cannot write '" + c.name + "': Input/output error\n");
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(slurp(file("old.svg")), "older");
        EXPECT_EQ(listing(), std::vector<std::string>{"old.svg"});
    }
}

// Run under nohup, or in the background of a script, the tool ignores the
// hangup or the interrupt it was told to ignore, also in the middle of a
// write: the file is written whole. (The signal comes at the tool's first
// write to the file, as in SignalDuringAWriteLeavesNoFile.)
TEST_F(ExportTool, IgnoredSignalsStayIgnoredDuringAWrite) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    ASSERT_EQ(run("--points 9999 -o reference.svg").status, 0);
    const std::string reference = slurp(file("reference.svg"));
    fs::remove(file("reference.svg"));
    for (const int sig : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(sig));
        const std::string output = file("p.svg");
        const std::string inject = "write:signal=" + std::to_string(sig) + ":when=1";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            signal(sig, SIG_IGN);                         // what nohup does for SIGHUP
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // LeakSanitizer cannot work under ptrace
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            execlp("strace", "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e",
                   ("inject=" + inject).c_str(), QUILLOW_EXPORT, "--points", "9999", "-o",
                   output.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_TRUE(slurp(output) == reference) << slurp(output).size() << " bytes written";
        EXPECT_EQ(listing(), std::vector<std::string>{"p.svg"});
        fs::remove(output);
    }
}

// Memory too small for the picture, ending in different places: the GL
// driver cannot be loaded, Mesa meets a failed allocation it does not check,
// LLVM's std::bad_alloc or its own "LLVM ERROR: out of memory" and abort
// while Mesa compiles its shaders, the pixel buffer the picture is read
// into; and the SVG, which needs no GL. Where a limit ends varies with the
// machine's Mesa and core count, and from run to run with the order in
// which Mesa's threads take their memory; the outcome must not: one line,
// status 1, no file. Each limit is far below what the picture needs (about
// 1.5 GB) and counts address space, not the machine's free memory.
TEST_F(ExportTool, MemoryRunningOutIsToldInOneLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space: no ulimit -v";
#endif
    const struct {
        int limitKiB;
        std::string name;
    } cases[] = {{200000, "big.png"},  // with FFmpeg's libraries the tool maps about
                 {400000, "big.png"},  // 150 MB of address space before it starts
                 {600000, "big.png"},
                 {1000000, "big.png"},
                 {200000, "big.svg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.limitKiB) + " KiB " + c.name);
        const Result r = run("--points 99999 --size 8192x8192 -o " + c.name,
                             "ulimit -c 0; ulimit -v " + std::to_string(c.limitKiB) + ";");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("quillow-export: memory ran out making the 8192x8192 picture '" +
                                  c.name + "' of 99999 points",
                              0),
                  0u)
            << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_TRUE(listing().empty());
    }
}

// -o through a symbolic link writes the link's target, whole, and keeps the
// link; a dangling link creates its target; a pipe or a device is written
// directly; a loop of links is refused.
TEST_F(ExportTool, LinksAreFollowedAndPipesWrittenDirectly) {
    ASSERT_EQ(run("-o reference.svg").status, 0);
    const std::string reference = slurp(file("reference.svg"));

    std::ofstream(file("target.svg")) << "older";
    fs::permissions(file("target.svg"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("target.svg", file("link.svg"));
    fs::create_directory(file("sub"));
    // A relative link in another folder names a file beside itself.
    std::ofstream(file("sub/target.svg")) << "older";
    fs::create_symlink("target.svg", file("sub/link.svg"));
    fs::create_symlink("sub/new.svg", file("dangling.svg"));
    fs::create_symlink("/dev/null", file("null.svg"));
    fs::create_symlink("loop.svg", file("loop.svg"));
    ASSERT_EQ(mkfifo(file("pipe.svg").c_str(), 0600), 0);

    EXPECT_EQ(run("-o link.svg").status, 0);
    EXPECT_TRUE(fs::is_symlink(file("link.svg")));
    EXPECT_EQ(fs::read_symlink(file("link.svg")), "target.svg");
    EXPECT_EQ(slurp(file("target.svg")), reference);
    // A replaced file keeps its permissions (0640, not a new file's 0644).
    EXPECT_EQ(fs::status(file("target.svg")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    EXPECT_EQ(run("-o sub/link.svg").status, 0);
    EXPECT_TRUE(fs::is_symlink(file("sub/link.svg")));
    EXPECT_TRUE(slurp(file("sub/target.svg")) == reference) << "sub/target.svg not written";

    // A new file: 0666 less the umask.
    EXPECT_EQ(run("-o dangling.svg", "umask 027;").status, 0);
    EXPECT_TRUE(fs::is_symlink(file("dangling.svg")));
    EXPECT_EQ(slurp(file("sub/new.svg")), reference);
    EXPECT_EQ(fs::status(file("sub/new.svg")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    EXPECT_EQ(run("-o null.svg").status, 0);
    EXPECT_TRUE(fs::is_symlink(file("null.svg")));

    // A reader takes what the tool writes into the pipe.
    const Result piped = run("-o pipe.svg", "cat pipe.svg > piped.txt & ");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_TRUE(fs::is_fifo(file("pipe.svg")));
    EXPECT_EQ(slurp(file("piped.txt")), reference);

    const Result loop = run("-o loop.svg");
    EXPECT_EQ(loop.status, 1);
    EXPECT_EQ(loop.err,
              "quillow-export: -o: cannot write 'loop.svg': Too many levels of symbolic links\n");
    for (const std::string& name : listing()) EXPECT_NE(name[0], '.') << name;
    EXPECT_EQ(listing(file("sub")),
              (std::vector<std::string>{"link.svg", "new.svg", "target.svg"}));
}

// The data is on the disk before the new name, and the name before success
// is reported: fsync of the temporary file, then the rename, then fsync of
// the folder (seen in the tool's system calls).
TEST_F(ExportTool, WritesAreSyncedAroundTheRename) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
    for (const std::string name : {"p.svg", "p.png", "t.csv"}) {
        SCOPED_TRACE(name);
        const std::string option = name == "t.csv" ? "--families " : "-o ";
        const Result r = run(option + name,
                             // LeakSanitizer cannot work under ptrace.
                             "ASAN_OPTIONS=detect_leaks=0 strace -f -o trace.txt "
                             "-e trace=openat,fsync,fdatasync,rename,renameat,renameat2");
        ASSERT_EQ(r.status, 0) << r.err;
        std::ifstream trace(file("trace.txt"));
        std::string line;
        std::string tempFd, dirFd;
        enum { Open, Synced, Renamed, DirOpen, Done } step = Open;
        const std::regex openTemp("openat\\(.*\"\\." +
                                  std::regex_replace(name, std::regex("\\."), "\\.") +
                                  "\\.[A-Za-z0-9]{6}\".*O_CREAT.*= ([0-9]+)$");
        const std::regex openDir("openat\\(AT_FDCWD, \"\\.\", .*O_DIRECTORY.*= ([0-9]+)$");
        std::smatch m;
        while (std::getline(trace, line)) {
            if (step == Open && std::regex_search(line, m, openTemp)) {
                tempFd = m[1];
            } else if (step == Open && !tempFd.empty() &&
                       line.find("fsync(" + tempFd + ")") != std::string::npos) {
                step = Synced;
            } else if (line.find("rename") != std::string::npos &&
                       line.find("\"" + name + "\"") != std::string::npos) {
                EXPECT_EQ(step, Synced) << "renamed before its data was synced: " << line;
                step = Renamed;
            } else if (step == Renamed && std::regex_search(line, m, openDir)) {
                dirFd = m[1];
                step = DirOpen;
            } else if (step == DirOpen && line.find("fsync(" + dirFd + ")") != std::string::npos) {
                step = Done;
            }
        }
        EXPECT_EQ(step, Done) << slurp(file("trace.txt"));
        fs::remove(file("trace.txt"));
        fs::remove(file(name));
    }
}

}  // namespace
