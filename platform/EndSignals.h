#pragma once
// Ctrl-C, SIGTERM and SIGHUP ask a program to end. The handler only notes the signal and
// wakes whoever watches for it; the program then ends through its own exit path, which
// removes its working folder.
namespace platform {

// Installs the handler for SIGINT, SIGTERM and SIGHUP. A system call that they interrupt
// fails with EINTR rather than going on.
void CatchEndSignals();
// The number of the first end signal caught; 0 while none was.
int CaughtEndSignal();
// A descriptor that becomes readable once an end signal was caught, for an event loop to
// watch; -1 before CatchEndSignals.
int EndSignalDescriptor();

} // namespace platform
