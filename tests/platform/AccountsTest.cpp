// Who besides the user may change a file: the groups that let them in, and what an access
// ACL adds to the mode bits. Each check runs as an ordinary user made for the test, whose
// own group holds that user alone.
#include "platform/Accounts.h"
#include "tests/support/AccessAcl.h"
#include "tests/support/OtherUser.h"
#include "tests/support/ScratchAccount.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string id(unsigned number) { return std::to_string(number); }

// The answer for a group must not depend on what else the process did meanwhile: its
// member list is read as long as it is asked about, one name after another.
TEST(GroupHoldsAnotherUser, CountsMembersAndPrimaryHoldersOtherThanTheUser)
{
    const ovtest::ScratchAccount alice;
    if (!alice.ok())
        GTEST_SKIP() << ovtest::ScratchAccount::skipReason();
    const struct {
        const char* what;
        gid_t group;
        bool holdsAnother;
    } cases[] = {
        { "her own group", alice.gid(), false },
        { "a group whose member list names another user", alice.sharedGid(), true },
        { "another user's primary group", ovtest::OtherUserId, true },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(alice.run([&] {
            for (int time = 0; time < 3; ++time) {
                if (platform::GroupHoldsAnotherUser(c.group) != c.holdsAnother)
                    return false;
            }
            return true;
        })) << c.what;
    }
}

// Under an access ACL the group bits are only its mask: who may write is what each entry
// allows after the mask. A file of alice's whose ACL lets someone else write is not hers
// alone, whatever its owning group holds.
TEST(WritableByOthers, CountsEveryWriterTheAccessAclLetsIn)
{
    const ovtest::ScratchAccount alice;
    if (!alice.ok())
        GTEST_SKIP() << ovtest::ScratchAccount::skipReason();
    const ovtest::TempFolder folder;
    if (!ovtest::TakesAcls(folder.path()))
        GTEST_SKIP() << ovtest::NoAclsReason;
    const std::string nobody = id(ovtest::OtherUserId);
    const struct {
        const char* what;
        gid_t owningGroup;
        std::string acl;
        bool writable;
    } cases[] = {
        { "her group alone may write", alice.gid(), "u::rw,g::rw,o::r", false },
        { "a group that holds another user may write", alice.sharedGid(), "u::rw,g::rw,o::r", true },
        { "everyone may write", alice.gid(), "u::rw,g::r,o::rw", true },
        { "another user named", alice.gid(), "u::rw,u:" + nobody + ":rw,g::r,m::rw,o::r", true },
        { "another user named, masked", alice.gid(), "u::rw,u:" + nobody + ":rw,g::r,m::r,o::r", false },
        { "another user named who may only read", alice.gid(), "u::rw,u:" + nobody + ":r,g::rw,m::rw,o::r", false },
        { "the user herself named", alice.gid(), "u::r,u:" + id(alice.uid()) + ":rw,g::r,m::rw,o::r", false },
        { "a group named that lists another user", alice.gid(),
            "u::rw,g::r,g:" + id(alice.sharedGid()) + ":rw,m::rw,o::r", true },
        { "another user's primary group named", alice.gid(), "u::rw,g::r,g:" + nobody + ":rw,m::rw,o::r", true },
        { "her own group named", alice.sharedGid(), "u::rw,g::r,g:" + id(alice.gid()) + ":rw,m::rw,o::r", false },
        { "the owning group holding another user, under a mask that writes", alice.sharedGid(),
            "u::rw,u:" + nobody + ":r,g::rw,m::rw,o::r", true },
        { "the owning group holding another user, masked", alice.sharedGid(),
            "u::rw,u:" + nobody + ":rw,g::rw,m::r,o::r", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = folder.write("file", "alice's");
        ASSERT_EQ(::chown(file.c_str(), alice.uid(), c.owningGroup), 0);
        ASSERT_TRUE(ovtest::SetAccessAcl(file, c.acl)) << c.acl;
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(descriptor, 0);
        EXPECT_TRUE(alice.run([&] { return platform::WritableByOthers(descriptor) == c.writable; }));
        ::close(descriptor);
        fs::remove(file);
    }
}

} // namespace
