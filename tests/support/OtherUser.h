#pragma once
// Another user of the machine, for tests of what a hostile user can do to the files of
// the one running the program: a forked child that drops to an unprivileged id when the
// test runs as root (as CI does), and otherwise keeps the test's own.
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovtest {

inline constexpr uid_t OtherUserId = 65534;

// Runs the step in the other user's child; true when it returned true there.
inline bool AsOtherUser(const std::function<bool()>& step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setresgid(OtherUserId, OtherUserId, OtherUserId) != 0 || ::setgroups(0, nullptr) != 0
                || ::setresuid(OtherUserId, OtherUserId, OtherUserId) != 0))
            ::_exit(2);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The user a file must belong to for the other user to change it as its own.
inline uid_t OtherUserOwner() { return ::geteuid() == 0 ? OtherUserId : ::geteuid(); }

} // namespace ovtest
