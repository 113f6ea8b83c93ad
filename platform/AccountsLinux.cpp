// Owners and group members from the system's account databases (files, or whatever NSS
// serves); access ACLs through the system's ACL library.
#include "platform/Accounts.h"

#include <acl/libacl.h>
#include <cerrno>
#include <grp.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

    // Runs a reentrant lookup, growing the buffer while it is too small. The lookup returns
    // 0 or an error number, and sets its result pointer when an entry was found; what the
    // entry points to lives in the buffer, which the caller keeps while it reads the entry.
    template <typename Lookup> int withBuffer(std::vector<char>& buffer, Lookup lookup)
    {
        buffer.resize(4096);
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
        std::vector<char> buffer;
        const int error = withBuffer(buffer, [&](std::vector<char>& space) {
            return ::getpwnam_r(name, &entry, space.data(), space.size(), &found);
        });
        // A member no account has could be given one later: it counts as another user.
        return error != 0 || !found || found->pw_uid != self;
    }

    bool someoneElseHasItAsPrimary(gid_t group, uid_t self)
    {
        ::setpwent();
        bool held = false;
        std::vector<char> buffer;
        while (!held) {
            passwd entry {};
            passwd* found = nullptr;
            const int error = withBuffer(buffer, [&](std::vector<char>& space) {
                return ::getpwent_r(&entry, space.data(), space.size(), &found);
            });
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

    using Acl = std::unique_ptr<std::remove_pointer_t<acl_t>, int (*)(void*)>;

    // The file's access ACL; one made of its mode bits where the file system keeps no ACLs.
    Acl accessAclOf(int descriptor, mode_t mode)
    {
        Acl acl(::acl_get_fd(descriptor), ::acl_free);
        if (!acl && (errno == ENOTSUP || errno == ENOSYS))
            acl.reset(::acl_from_mode(mode));
        return acl;
    }

    bool writes(acl_entry_t entry)
    {
        acl_permset_t permissions = nullptr;
        return ::acl_get_permset(entry, &permissions) != 0 || ::acl_get_perm(permissions, ACL_WRITE) != 0;
    }

    // The user or group an ACL entry names; nullopt when it cannot be read.
    template <typename Id> std::optional<Id> qualifierOf(acl_entry_t entry)
    {
        void* qualifier = ::acl_get_qualifier(entry);
        if (!qualifier)
            return std::nullopt;
        const Id id = *static_cast<const Id*>(qualifier);
        ::acl_free(qualifier);
        return id;
    }

    // Whether an entry of the ACL lets a user other than the owner and `self` write, each
    // taken after the mask. An ACL without named entries has no mask, and its owning
    // group's entry stands as it is. Others' entry is the mode's others bits.
    bool aclLetsAnotherUserWrite(acl_t acl, const struct stat& file, uid_t self)
    {
        bool maskWrites = true;
        acl_entry_t entry = nullptr;
        for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
            acl_tag_t tag = ACL_UNDEFINED_TAG;
            if (::acl_get_tag_type(entry, &tag) == 0 && tag == ACL_MASK)
                maskWrites = writes(entry);
        }
        for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
            acl_tag_t tag = ACL_UNDEFINED_TAG;
            if (::acl_get_tag_type(entry, &tag) != 0)
                return true;
            if (tag == ACL_USER_OBJ || tag == ACL_MASK || tag == ACL_OTHER || !maskWrites || !writes(entry))
                continue;
            if (tag == ACL_USER) {
                const auto user = qualifierOf<uid_t>(entry);
                // The owner's own entry is the one it is always judged by, never a named one.
                if (!user || (*user != self && *user != file.st_uid))
                    return true;
            } else {
                const auto group = tag == ACL_GROUP_OBJ ? std::optional<gid_t>(file.st_gid) : qualifierOf<gid_t>(entry);
                if (!group || GroupHoldsAnotherUser(*group))
                    return true;
            }
        }
        return false;
    }

} // namespace

bool GroupHoldsAnotherUser(std::uint32_t groupId)
{
    const uid_t self = ::geteuid();
    const auto group = static_cast<gid_t>(groupId);
    struct group entry { };
    struct group* found = nullptr;
    std::vector<char> buffer; // holds the member list read below
    const int error = withBuffer(buffer, [&](std::vector<char>& space) {
        return ::getgrgid_r(group, &entry, space.data(), space.size(), &found);
    });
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
        return true;
    // Most files are told apart by their mode alone; only a group or a mask that writes
    // needs the ACL read.
    if (!ModeLetsOthersWrite(info.st_mode))
        return false;
    if ((info.st_mode & S_IWOTH) != 0)
        return true;
    const Acl acl = accessAclOf(descriptor, info.st_mode);
    return !acl || aclLetsAnotherUserWrite(acl.get(), info, ::geteuid());
}

bool HasOtherLinks(int descriptor)
{
    struct stat info { };
    return ::fstat(descriptor, &info) != 0 || info.st_nlink != 1;
}

} // namespace platform
