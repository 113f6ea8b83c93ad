#pragma once
// An ordinary user account made for one test and removed after it, for what the program
// does when an ordinary user runs it (CI runs as root): the account has a group of its own,
// and a second group is made whose member list names another user ("nobody"). Making
// accounts needs root and the shadow tools; elsewhere ok() is false and the test skips.
#include <cstdlib>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ovtest {

class ScratchAccount {
public:
    ScratchAccount()
        : m_name("ovt" + std::to_string(::getpid()) + "x" + std::to_string(s_made++))
    {
        if (::geteuid() != 0 || !quiet("useradd -M -U -d /nonexistent -s /usr/sbin/nologin " + m_name))
            return;
        m_made = true;
        const passwd* user = ::getpwnam(m_name.c_str());
        const bool shared = quiet("groupadd -U nobody " + sharedName());
        const group* sharedGroup = shared ? ::getgrnam(sharedName().c_str()) : nullptr;
        if (!user || !sharedGroup)
            return;
        m_uid = user->pw_uid;
        m_gid = user->pw_gid;
        m_sharedGid = sharedGroup->gr_gid;
        m_ok = true;
    }
    ~ScratchAccount()
    {
        if (!m_made)
            return;
        quiet("userdel " + m_name);
        quiet("groupdel " + m_name); // where userdel leaves the user's own group
        quiet("groupdel " + sharedName());
    }
    ScratchAccount(const ScratchAccount&) = delete;
    ScratchAccount& operator=(const ScratchAccount&) = delete;

    bool ok() const { return m_ok; }
    static const char* skipReason() { return "making a user account needs root and useradd (CI runs as root)"; }

    uid_t uid() const { return m_uid; }
    gid_t gid() const { return m_gid; }
    // The group that also holds "nobody".
    gid_t sharedGid() const { return m_sharedGid; }

    // Runs the step in a child that has become this user alone; true when it returned true.
    bool run(const std::function<bool()>& step) const
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(m_gid, m_gid, m_gid) != 0
                || ::setresuid(m_uid, m_uid, m_uid) != 0)
                ::_exit(2);
            ::_exit(step() ? 0 : 1);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    static bool quiet(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    std::string sharedName() const { return m_name + "s"; }

    static inline int s_made = 0;
    std::string m_name;
    bool m_made = false;
    bool m_ok = false;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    gid_t m_sharedGid = 0;
};

} // namespace ovtest
