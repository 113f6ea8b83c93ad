// The read-ahead: the walk gets the very file each name held when it was opened, with its
// bytes as the handle's own reads give them, and nothing it prepared outlives it.
#include "platform/FileReadAhead.h"
#include "platform/FileHandles.h"
#include "tests/support/ScopedSeam.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitingWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

constexpr unsigned ShareAll = ShareRead | ShareWrite | ShareDelete;

std::size_t openDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Waits until at least `count` descriptors are open: the read-ahead has opened its files.
bool waitForDescriptors(std::size_t count)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (openDescriptors() < count) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Bytes that differ at every offset and from file to file.
std::string contentOf(const std::string& name, std::size_t size)
{
    const auto seed = std::hash<std::string>()(name);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + seed) % 251);
    return bytes;
}

// The walk opens every file of the listing.
bool opensEvery(const FolderEntry&) { return true; }

struct Opened {
    std::int32_t handle = 0;
    std::error_code error;
};

Opened openWalked(const FolderListing& listing, const std::string& name)
{
    const std::string realPath = listing.realFolder + name;
    const auto handle
        = OpenWalkedFileHandle(WalkedFile { realPath, listing.folderDescriptor, name.c_str(), true,
                                   listing.othersMayChangeEntries },
            ShareAll);
    return { handle, handle ? std::error_code() : LastOpenError() };
}

// The file's bytes as a verdict reads them: the first two, a range in the middle of the
// head, then all of it in pieces that cross the head's loads.
std::string readAsAVerdictDoes(std::int32_t handle, std::size_t size)
{
    std::uint8_t probe[64];
    ReadFileHandle(handle, 0, std::span(probe, 2));
    ReadFileHandle(handle, 5000, std::span(probe, sizeof probe));
    std::string bytes(size, '\0');
    std::size_t at = 0;
    while (at < size) {
        const auto got = ReadFileHandle(handle, static_cast<std::int64_t>(at),
            std::span(reinterpret_cast<std::uint8_t*>(bytes.data()) + at, std::min<std::size_t>(3001, size - at)));
        if (!got || *got == 0)
            break;
        at += *got;
    }
    bytes.resize(at);
    return bytes;
}

} // namespace

TEST(FileReadAhead, EachFileGivesItsOwnBytesInAnyOrderOfTaking)
{
    ovtest::TempFolder folder;
    const std::size_t sizes[] = { 0, 1, 4607, 4608, 4609, 16383, 16384, 16385, 70000 };
    for (const auto size : sizes) {
        const std::string name = std::to_string(size) + ".bin";
        folder.write(name, contentOf(name, size));
    }
    const auto listing = ListWalkedFolder(folder.path().string(), std::nullopt);
    ASSERT_TRUE(listing.ok);
    ASSERT_GE(listing.folderDescriptor, 0);
    const std::size_t before = openDescriptors();

    // Taken in the listing's order, with every other name passed over, and backwards (each
    // name then lies behind the one taken before it).
    const auto count = listing.entries.size();
    const struct {
        const char* order;
        std::vector<std::size_t> taken;
    } orders[] = {
        { "in order", { 0, 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "every other", { 1, 3, 5, 7 } },
        { "backwards", { 8, 7, 6, 5, 4, 3, 2, 1, 0 } },
    };
    for (const auto& order : orders) {
        {
            const FileReadAhead readAhead(listing, opensEvery);
            for (const auto index : order.taken) {
                ASSERT_LT(index, count);
                const std::string& name = listing.entries[index].name;
                const auto size = static_cast<std::size_t>(std::stoul(name));
                const auto opened = openWalked(listing, name);
                ASSERT_GT(opened.handle, 0) << order.order << " " << name << ": " << opened.error.message();
                EXPECT_EQ(FileHandleSize(opened.handle), static_cast<std::int64_t>(size)) << order.order << " " << name;
                EXPECT_EQ(readAsAVerdictDoes(opened.handle, size), contentOf(name, size)) << order.order << " " << name;
                EXPECT_TRUE(CloseFileHandle(opened.handle));
            }
        }
        EXPECT_EQ(openDescriptors(), before) << order.order;
    }
}

TEST(FileReadAhead, TheWalkJudgesTheFileOpenedAheadNotOneRenamedOverItLater)
{
    const ovtest::ScopedReadAheadPin readingAhead(true);
    ovtest::TempFolder folder;
    const char* names[] = { "a.exe", "b.exe", "c.exe" };
    for (const char* name : names)
        folder.write(name, std::string("first ") + name);
    const auto listing = ListWalkedFolder(folder.path().string(), std::nullopt);
    ASSERT_TRUE(listing.ok);
    const std::size_t before = openDescriptors();
    const FileReadAhead readAhead(listing, opensEvery);
    ASSERT_TRUE(waitForDescriptors(before + std::size(names)));

    for (const auto& entry : listing.entries) {
        struct stat first { };
        ASSERT_EQ(::stat((folder.path() / entry.name).c_str(), &first), 0);
        folder.write("new", "second");
        std::filesystem::rename(folder.path() / "new", folder.path() / entry.name);

        const auto opened = openWalked(listing, entry.name);
        ASSERT_GT(opened.handle, 0) << entry.name;
        EXPECT_EQ(readAsAVerdictDoes(opened.handle, 64), "first " + entry.name);
        const auto stamp = FileHandleStamp(opened.handle);
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->identity.inode, first.st_ino) << entry.name;
        CloseFileHandle(opened.handle);
    }
}

// The state a handle reports is the one its bytes were read in: a file written to after the
// read-ahead opened and read it keeps the size and times of that open, so that a fix finds
// it changed since it was judged.
TEST(FileReadAhead, AFileRewrittenAfterItWasOpenedAheadKeepsTheStampOfItsOpen)
{
    const ovtest::ScopedReadAheadPin readingAhead(true);
    ovtest::TempFolder folder;
    for (const char* name : { "a", "b", "c", "d", "e" })
        folder.write(name, std::string("first ") + name);
    const auto listing = ListWalkedFolder(folder.path().string(), std::nullopt);
    ASSERT_TRUE(listing.ok);
    const std::size_t before = openDescriptors();
    const FileReadAhead readAhead(listing, opensEvery);
    // The files are opened and read one after another, each with a passing descriptor of its
    // own: once five are open, the first three are read.
    ASSERT_TRUE(waitForDescriptors(before + 5));

    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& name = listing.entries[i].name;
        struct stat first { };
        ASSERT_EQ(::stat((folder.path() / name).c_str(), &first), 0);
        std::ofstream(folder.path() / name, std::ios::trunc) << "rewritten in place, and longer";

        const auto opened = openWalked(listing, name);
        ASSERT_GT(opened.handle, 0) << name;
        EXPECT_EQ(readAsAVerdictDoes(opened.handle, 64), "first " + name);
        EXPECT_EQ(FileHandleStamp(opened.handle), StampOfStat(first)) << name;
        EXPECT_EQ(FileHandleSize(opened.handle), first.st_size) << name;
        CloseFileHandle(opened.handle);
    }
}

namespace {

void checkWhatStandsAtTheName(std::filesystem::perms mode, bool shared)
{
    const ovtest::ScopedReadAheadPin readingAhead(true);
    ovtest::TempFolder folder;
    std::filesystem::permissions(folder.path(), mode);
    ovtest::TempFolder outside;
    const auto target = outside.write("target", "reached through the link");
    const char* names[] = { "pipe", "gone", "link", "folder", "plain" };
    for (const char* name : names)
        folder.write(name, "regular when listed");
    const auto listing = ListWalkedFolder(folder.path().string(), std::nullopt);
    ASSERT_TRUE(listing.ok);
    ASSERT_EQ(listing.othersMayChangeEntries, shared);
    // Swapped after the listing, before any open.
    const auto at = [&folder](const char* name) { return folder.path() / name; };
    std::filesystem::remove(at("pipe"));
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    std::filesystem::remove(at("gone"));
    std::filesystem::remove(at("link"));
    std::filesystem::create_symlink(target, at("link"));
    std::filesystem::remove(at("folder"));
    std::filesystem::create_directory(at("folder"));

    const ovtest::WaitingWriter writer(at("pipe"));
    const std::error_code changed = ListedEntryError::ChangedSinceListed;
    const struct {
        const char* name;
        std::error_code why;
        std::string bytes;
    } cases[] = {
        { "pipe", changed, "" },
        { "gone", std::make_error_code(std::errc::no_such_file_or_directory), "" },
        { "link", changed, "" },
        { "folder", changed, "" },
        { "plain", {}, "regular when listed" },
    };
    const std::size_t before = openDescriptors();
    for (const bool readingAhead : { false, true }) {
        {
            std::optional<FileReadAhead> readAhead;
            if (readingAhead)
                readAhead.emplace(listing, opensEvery);
            for (const auto& c : cases) {
                const auto opened = openWalked(listing, c.name);
                EXPECT_EQ(opened.error, c.why) << c.name << (readingAhead ? " read ahead" : "");
                if (opened.handle) {
                    EXPECT_EQ(readAsAVerdictDoes(opened.handle, 64), c.bytes) << c.name;
                    CloseFileHandle(opened.handle);
                }
            }
        }
        // Where the file is opened before it is looked at, the writer was released: its
        // descriptor is its own, not one the walk left open.
        if (!shared) {
            EXPECT_TRUE(writer.releasedWithin(std::chrono::seconds(10)));
        }
        EXPECT_EQ(openDescriptors(), before);
    }
    if (shared) {
        EXPECT_FALSE(writer.releasedWithin(std::chrono::milliseconds(200)));
    }
}

} // namespace

// An entry that is no longer the regular file its listing named is passed over as changed,
// with or without a read-ahead: a link is not followed, and what is there is never read.
// In a folder that others may change (everyone may write to /tmp) a FIFO put there is not
// even opened, which would release the writer waiting on it.
TEST(FileReadAhead, WhatStandsAtTheNameWhenOpenedDecidesAsWithoutIt)
{
    for (const auto mode : { std::filesystem::perms::all | std::filesystem::perms::sticky_bit,
             std::filesystem::perms::owner_all }) {
        const bool shared = (mode & std::filesystem::perms::others_write) != std::filesystem::perms::none;
        SCOPED_TRACE(shared ? "others may change the folder" : "only its owner may");
        checkWhatStandsAtTheName(mode, shared);
    }
}

TEST(FileReadAhead, AFolderEnteredMidWayAndLeftEarlyLeavesNoDescriptorOpen)
{
    ovtest::TempFolder outer;
    ovtest::TempFolder inner;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "file" + std::to_string(i);
        outer.write(name, contentOf("outer" + name, 20000));
        inner.write(name, contentOf("inner" + name, 100));
    }
    const auto outerListing = ListWalkedFolder(outer.path().string(), std::nullopt);
    const auto innerListing = ListWalkedFolder(inner.path().string(), std::nullopt);
    ASSERT_TRUE(outerListing.ok && innerListing.ok);
    const std::size_t before = openDescriptors();
    const auto takeAndCheck
        = [](const FolderListing& listing, std::size_t index, const std::string& prefix, std::size_t size) {
              const std::string& name = listing.entries[index].name;
              const auto opened = openWalked(listing, name);
              ASSERT_GT(opened.handle, 0) << prefix << name;
              EXPECT_EQ(readAsAVerdictDoes(opened.handle, size), contentOf(prefix + name, size)) << prefix << name;
              CloseFileHandle(opened.handle);
          };
    {
        const FileReadAhead outerAhead(outerListing, opensEvery);
        for (std::size_t i = 0; i < 3; ++i)
            takeAndCheck(outerListing, i, "outer", 20000);
        {
            const FileReadAhead innerAhead(innerListing, opensEvery);
            for (std::size_t i = 0; i < 5; ++i)
                takeAndCheck(innerListing, i, "inner", 100);
            // The walk stops here, with files prepared in both folders.
        }
        // Back in the outer folder, the walk goes on to its end: its files pass through the
        // read-ahead's slots more than once.
        for (std::size_t i = 3; i < outerListing.entries.size(); ++i)
            takeAndCheck(outerListing, i, "outer", 20000);
    }
    EXPECT_EQ(openDescriptors(), before);
}

// A walk that judges files faster than the thread opens them catches up with it, and then
// opens files further on itself: each still gets its own bytes.
TEST(FileReadAhead, AWalkFasterThanTheThreadStillTakesEachFileItself)
{
    ovtest::TempFolder folder;
    for (int i = 0; i < 400; ++i)
        folder.write(std::to_string(i), contentOf(std::to_string(i), 64));
    const auto listing = ListWalkedFolder(folder.path().string(), std::nullopt);
    ASSERT_TRUE(listing.ok);
    const std::size_t before = openDescriptors();
    {
        const FileReadAhead readAhead(listing, opensEvery);
        for (const auto& entry : listing.entries) {
            const auto opened = openWalked(listing, entry.name);
            ASSERT_GT(opened.handle, 0) << entry.name;
            std::string bytes(64, '\0');
            EXPECT_EQ(
                ReadFileHandle(opened.handle, 0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), 64)), 64u);
            EXPECT_EQ(bytes, contentOf(entry.name, 64)) << entry.name;
            CloseFileHandle(opened.handle);
        }
    }
    EXPECT_EQ(openDescriptors(), before);
}
