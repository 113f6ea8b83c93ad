// End signals on Linux: a flag and a pipe written by an async-signal-safe handler.
#include "platform/EndSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace platform {

namespace {

    volatile std::sig_atomic_t caught = 0;
    int wakeRead = -1;
    int wakeWrite = -1;

    void noteSignal(int number)
    {
        const int savedErrno = errno;
        if (caught == 0)
            caught = number;
        const char byte = 1;
        (void)!::write(wakeWrite, &byte, 1);
        errno = savedErrno;
    }

} // namespace

void CatchEndSignals()
{
    if (wakeRead >= 0)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakeRead = ends[0];
    wakeWrite = ends[1];
    struct sigaction action { };
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No restart: a call blocked on a reader that does not read (a full pipe) returns, so
    // that the program can see the signal and end.
    action.sa_flags = 0;
    for (const int number : { SIGINT, SIGTERM, SIGHUP })
        ::sigaction(number, &action, nullptr);
}

int CaughtEndSignal() { return caught; }

int EndSignalDescriptor() { return wakeRead; }

} // namespace platform
