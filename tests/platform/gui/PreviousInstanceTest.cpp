// Previous-instance test through the per-user lock file.
#include "platform/gui/PreviousInstance.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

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
