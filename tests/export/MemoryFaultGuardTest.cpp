// A memory fault under the guard, in a child process with its address space
// used up (RLIMIT_AS): whatever the guarded code printed before, standard
// error holds the guard's one line and the status is 1. A fault that is not
// memory, or a guard that ends normally, passes the held lines on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

#include "export/MemoryFaultGuard.h"

namespace {

constexpr const char* kLine = "quillow-export: memory ran out";
// What LLVM prints before it aborts when its own allocation fails.
constexpr const char* kLlvm = "LLVM ERROR: out of memory\nAllocation failed\n";

struct Outcome {
    int status = -1;  // exit status, or -1
    int signal = 0;   // the signal that ended it, or 0
    std::string err;
};

// A child that runs longer than this is ended by SIGALRM: a handler that
// keeps catching its own fault would otherwise hang the test.
constexpr unsigned kChildSeconds = 60;

// Runs `body` in a child whose standard error is read back.
Outcome inChild(const std::function<void()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
        const struct rlimit noCore { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
        alarm(kChildSeconds);
        body();
        _exit(0);
    }
    close(fds[1]);
    Outcome o;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) o.err.append(buffer, n);
    close(fds[0]);
    int raw = 0;
    waitpid(pid, &raw, 0);
    if (WIFEXITED(raw)) o.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) o.signal = WTERMSIG(raw);
    return o;
}

// No further mapping succeeds: what the memory limit does to LLVM and Mesa.
void useUpAddressSpace() {
    struct rlimit limit;
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_AS, &limit);
}

// A real invalid access, as a fault in Mesa is: a write to a page that may
// not be written. Unlike raise(), returning from the handler runs the
// faulting write again.
void writeToReadOnlyPage() {
    void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) std::_Exit(3);
    *static_cast<volatile int*>(page) = 1;
}

void printLlvm() {
    const ssize_t ignored = write(STDERR_FILENO, kLlvm, std::strlen(kLlvm));
    (void)ignored;
}

TEST(MemoryFaultGuard, MemoryFaultShowsItsOneLineOnly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run with its address space used up";
#endif
    const struct {
        const char* how;
        std::function<void()> fault;
    } cases[] = {
        {"abort", [] { std::abort(); }},
        {"SIGSEGV", [] { raise(SIGSEGV); }},
        {"std::terminate", [] { std::terminate(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const Outcome o = inChild([&] {
            const MemoryFaultGuard guard(kLine, 1 << 20);
            printLlvm();
            useUpAddressSpace();
            c.fault();
        });
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, std::string(kLine) + "\n");
    }
}

TEST(MemoryFaultGuard, OtherwiseTheHeldLinesArePassedOn) {
    const Outcome crash = inChild([] {
        const MemoryFaultGuard guard(kLine, 1 << 20);
        printLlvm();
        std::abort();
    });
    EXPECT_EQ(crash.signal, SIGABRT);
    EXPECT_EQ(crash.err, kLlvm);

    // A real segmentation fault: the guard hands it to the handler from
    // before (the default action, or a sanitizer's report), so the process
    // ends, with the signal, instead of faulting again for ever.
    const Outcome segv = inChild([] {
        const MemoryFaultGuard guard(kLine, 1 << 20);
        printLlvm();
        writeToReadOnlyPage();
    });
    EXPECT_NE(segv.signal, SIGALRM) << "still faulting after " << kChildSeconds << " s";
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_NE(segv.err.find("SEGV"), std::string::npos) << segv.err;
#else
    EXPECT_EQ(segv.signal, SIGSEGV);
    EXPECT_EQ(segv.err, kLlvm);
#endif

    const Outcome done = inChild([] {
        {
            const MemoryFaultGuard guard(kLine, 1 << 20);
            printLlvm();
        }
        std::fputs("after\n", stderr);
    });
    EXPECT_EQ(done.status, 0);
    EXPECT_EQ(done.err, std::string(kLlvm) + "after\n");
}

}  // namespace
