// Previous-instance test through the per-user lock file.
#include "platform/gui/PreviousInstance.h"
#include "tests/support/AccessAcl.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Sets a variable for the life of the object (nullopt takes it away), then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The lock lies where only its user can reach it: a runtime folder that others may enter
// is passed over for a folder of the user's own among the temporary folders.
TEST(InstanceLock, TheDefaultLockLiesInAFolderOnlyItsUserCanEnter)
{
    ovtest::TempFolder folder;
    const fs::path privateRuntime = folder.makeFolder("run");
    fs::permissions(privateRuntime, fs::perms::owner_all);
    const fs::path sharedRuntime = folder.makeFolder("shared");
    fs::permissions(sharedRuntime, fs::perms::all);
    // Of the user's own and 0700 by its owner's bits, but another user's by its ACL.
    const fs::path aclRuntime = folder.makeFolder("acl");
    const bool takesAcls = ovtest::SetAccessAcl(aclRuntime, "u::rwx,u:65534:rwx,g::-,m::rwx,o::-");
    const fs::path temporary = folder.makeFolder("tmp");
    const fs::path own = temporary / ("orvalis-" + std::to_string(::geteuid()));
    const ScopedVariable tmpdir("TMPDIR", temporary.string());
    struct Case {
        const char* what;
        std::optional<std::string> runtime;
        fs::path expected;
    };
    const Case cases[] = {
        { "private runtime folder", privateRuntime.string(), privateRuntime / "orvalis.lock" },
        { "runtime folder others may enter", sharedRuntime.string(), own / "orvalis.lock" },
        { "runtime folder its ACL lets another user enter", aclRuntime.string(), own / "orvalis.lock" },
        { "no runtime folder", std::nullopt, own / "orvalis.lock" },
    };
    for (const Case& c : cases) {
        if (c.runtime == aclRuntime.string() && !takesAcls)
            continue;
        const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        platform::InstanceLock first;
        EXPECT_FALSE(first.previousInstance()) << c.what;
        platform::InstanceLock atExpectedPlace(c.expected.string());
        EXPECT_TRUE(atExpectedPlace.previousInstance()) << c.what;
        EXPECT_FALSE(fs::exists(sharedRuntime / "orvalis.lock")) << c.what;
        EXPECT_FALSE(fs::exists(aclRuntime / "orvalis.lock")) << c.what;
    }
    struct stat info { };
    ASSERT_EQ(::lstat(own.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// Where the lock went in a child that sees a /tmp of its own, in which the lock's folder
// name was taken first as the case says: "taken" when another user made it, "linked" when
// it is a link to a folder of the user's. The cache folder is /tmp/cache there, a plain
// file when it may not be used. The first instance's lock path and its folder's mode, or
// "!" and why there was none; "second ran as first" when a second instance did not see the
// first.
std::string lockWithTmpTaken(const std::string& how, bool cacheUsable)
{
    int report[2];
    if (::pipe(report) != 0)
        return "pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const auto say = [&](const std::string& text) {
            (void)!::write(report[1], text.data(), text.size());
            ::_exit(0);
        };
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", "/tmp", "tmpfs", 0, "size=1m,mode=1777") != 0)
            say("skip");
        const fs::path taken = "/tmp/orvalis-" + std::to_string(::geteuid());
        if (how == "taken") {
            fs::create_directory(taken);
            fs::permissions(taken, fs::perms::owner_all);
            (void)!::chown(taken.c_str(), 65534, 65534);
        } else {
            fs::create_directory("/tmp/own");
            fs::permissions("/tmp/own", fs::perms::owner_all);
            fs::create_directory_symlink("/tmp/own", taken);
        }
        if (!cacheUsable)
            (void)!::close(::open("/tmp/cache", O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
        ::unsetenv("XDG_RUNTIME_DIR");
        ::unsetenv("TMPDIR");
        ::setenv("XDG_CACHE_HOME", "/tmp/cache", 1);
        platform::InstanceLock first;
        const bool firstSawOne = first.previousInstance();
        if (first.error())
            say("!" + first.error().message());
        platform::InstanceLock second;
        if (firstSawOne || !second.previousInstance())
            say("second ran as first");
        struct stat info { };
        ::lstat(fs::path(first.path()).parent_path().c_str(), &info);
        say(first.path() + " " + std::to_string(info.st_mode & 07777));
    }
    ::close(report[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    return text;
}

// With no private runtime folder, another user who makes the lock's folder in /tmp first
// (or a link in its place) could make every instance start as the first: the lock goes to
// the user's cache folder instead. Where no lock can be had at all, the lock says so.
TEST(InstanceLock, ATemporaryFolderNameTakenFirstSendsTheLockToTheCacheFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a /tmp of the test's own needs root (CI runs as root)";
    for (const char* how : { "taken", "linked" }) {
        const std::string seen = lockWithTmpTaken(how, true);
        if (seen == "skip")
            GTEST_SKIP() << "no mount namespace here";
        EXPECT_EQ(seen, "/tmp/cache/orvalis/orvalis.lock " + std::to_string(0700)) << how;
    }
    const std::string seen = lockWithTmpTaken("taken", false);
    EXPECT_TRUE(seen.starts_with("!")) << seen;
}

TEST(InstanceLock, SecondHolderSeesThePreviousInstanceUntilTheFirstEnds)
{
    ovtest::TempFolder folder;
    const std::string path = (folder.path() / "orvalis.lock").string();
    auto first = std::make_unique<platform::InstanceLock>(path);
    EXPECT_FALSE(first->previousInstance());
    // The answer is fixed for the life of the holder.
    EXPECT_FALSE(first->previousInstance());

    platform::InstanceLock second(path);
    EXPECT_TRUE(second.previousInstance());

    first.reset();
    platform::InstanceLock third(path);
    EXPECT_FALSE(third.previousInstance());
}

TEST(InstanceLock, UnusableLockFolderMeansNoPreviousInstance)
{
    platform::InstanceLock lock("/nonexistent-folder-of-orvalis/orvalis.lock");
    EXPECT_FALSE(lock.previousInstance());
}

} // namespace
