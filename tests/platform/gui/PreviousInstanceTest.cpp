// Previous-instance test through the per-user lock file.
#include "platform/gui/PreviousInstance.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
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
        { "no runtime folder", std::nullopt, own / "orvalis.lock" },
    };
    for (const Case& c : cases) {
        const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        platform::InstanceLock first;
        EXPECT_FALSE(first.previousInstance()) << c.what;
        platform::InstanceLock atExpectedPlace(c.expected.string());
        EXPECT_TRUE(atExpectedPlace.previousInstance()) << c.what;
        EXPECT_FALSE(fs::exists(sharedRuntime / "orvalis.lock")) << c.what;
    }
    struct stat info { };
    ASSERT_EQ(::lstat(own.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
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
