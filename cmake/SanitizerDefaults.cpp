// The sanitizer runtimes ask these functions for their settings before they read
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS, which still override them.

// Undefined behaviour prints the whole call stack that led to it.
extern "C" __attribute__((visibility("default"), used)) const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

// Leaks that the system's libraries keep for the life of a process (caches, type systems,
// loaded modules) and that no call of ours can free. Only whole libraries of the system are
// named, never a function or library of this suite, so a leak of ours is always reported.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    // The font library keeps its caches from its first use until the process ends, and
    // the bus library the buffer of its connection to the session bus.
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
