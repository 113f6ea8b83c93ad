#pragma once
// Access ACLs put on a test's files and folders, as `setfacl --set` would, through the
// system's ACL library. A file system that keeps no ACLs refuses them; a test of them
// then skips with `NoAclsReason`.
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/acl.h>

namespace ovtest {

inline constexpr const char* NoAclsReason = "the file system of the test's temporary folder keeps no ACLs";

// Replaces the access ACL of a file or folder with one in the short text form, users and
// groups by number: "u::rw,u:65534:rw,g::r,m::rw,o::-". False when it was not set.
inline bool SetAccessAcl(const std::filesystem::path& path, const std::string& text)
{
    const acl_t acl = ::acl_from_text(text.c_str());
    const bool set = acl != nullptr && ::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
    if (acl != nullptr)
        ::acl_free(acl);
    return set;
}

// Whether the file system of the folder keeps ACLs that name users.
inline bool TakesAcls(const std::filesystem::path& folder)
{
    const auto probe = folder / ".acl-probe";
    std::ofstream(probe).put('x');
    const bool takes = SetAccessAcl(probe, "u::rw,u:65534:r,g::-,m::r,o::-");
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return takes;
}

} // namespace ovtest
