#include <signal.h>
#include <unistd.h>

#include <initializer_list>

#include "writers/TempFileCleanup.h"

// POSIX: sigaction, so the handler is reset before it re-raises the signal.
namespace {

void onTerminatingSignal(int sig) {
    TempFileCleanup::removeAll();
    // The handler was installed with SA_RESETHAND: the default action is back
    // and the signal, blocked while this runs, ends the process on return.
    raise(sig);
}

}  // namespace

void TempFileCleanup::removeOnSignals() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = onTerminatingSignal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESETHAND;
        sigaction(sig, &act, nullptr);
    }
}

void TempFileCleanup::removeFile(const char* path) {
    unlink(path);
}
