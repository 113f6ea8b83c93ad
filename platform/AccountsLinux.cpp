// Owners and group members from the system's account databases (files, or whatever NSS
// serves).
#include "platform/Accounts.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

    // Runs a reentrant lookup, growing its buffer while it is too small. The lookup returns
    // 0 or an error number, and sets its result pointer when an entry was found.
    template <typename Lookup> int withBuffer(Lookup lookup)
    {
        std::vector<char> buffer(4096);
        while (true) {
            const int error = lookup(buffer);
            if (error != ERANGE || buffer.size() >= (std::size_t { 1 } << 24))
                return error;
            buffer.resize(buffer.size() * 2);
        }
    }

    // True unless the name is the account of `self`.
    bool nameIsAnotherUser(const char* name, uid_t self)
    {
        passwd entry {};
        passwd* found = nullptr;
        const int error = withBuffer([&](std::vector<char>& buffer) {
            return ::getpwnam_r(name, &entry, buffer.data(), buffer.size(), &found);
        });
        // A member no account has could be given one later: it counts as another user.
        return error != 0 || !found || found->pw_uid != self;
    }

    bool someoneElseHasItAsPrimary(gid_t group, uid_t self)
    {
        ::setpwent();
        bool held = false;
        while (!held) {
            passwd entry {};
            passwd* found = nullptr;
            const int error = withBuffer(
                [&](std::vector<char>& buffer) { return ::getpwent_r(&entry, buffer.data(), buffer.size(), &found); });
            if (error == ENOENT || (error == 0 && !found))
                break;
            if (error != 0)
                held = true; // an account database that cannot be read to its end hides nothing safely
            else
                held = found->pw_gid == group && found->pw_uid != self;
        }
        ::endpwent();
        return held;
    }

} // namespace

bool GroupHoldsAnotherUser(std::uint32_t groupId)
{
    const uid_t self = ::geteuid();
    const auto group = static_cast<gid_t>(groupId);
    struct group entry { };
    struct group* found = nullptr;
    const int error = withBuffer(
        [&](std::vector<char>& buffer) { return ::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found); });
    if (error != 0)
        return true;
    if (found) {
        for (char** member = found->gr_mem; member && *member; ++member) {
            if (nameIsAnotherUser(*member, self))
                return true;
        }
    }
    return someoneElseHasItAsPrimary(group, self);
}

bool OwnedByThisUser(int descriptor)
{
    struct stat info { };
    return ::fstat(descriptor, &info) == 0 && info.st_uid == ::geteuid();
}

bool WritableByOthers(int descriptor)
{
    struct stat info { };
    if (::fstat(descriptor, &info) != 0)
        return false;
    if ((info.st_mode & S_IWOTH) != 0)
        return true;
    return (info.st_mode & S_IWGRP) != 0 && GroupHoldsAnotherUser(info.st_gid);
}

} // namespace platform
