// Registry store: the ANSI call results, case rules, persistence in the hive files
// and a hive file that does not parse cleanly.
#include "platform/registry/Registry.h"
#include "platform/registry/HiveFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TmpfsMount.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

// Short names for the two hives the tests use.
constexpr auto HKLM = RegistryHive::LocalMachine;
constexpr auto HKCR = RegistryHive::ClassesRoot;
// A four-level path, so createKey must also make every key above it.
const std::string RunKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// Returns the value's raw bytes, or "<missing>" when the query fails, so a failed lookup shows up
// in the comparison rather than as an empty string; string values come back with their trailing
// NUL.
std::string QueryText(const Registry& registry, RegistryHive hive, const std::string& key, const std::string& name)
{
    RegistryValue value;
    if (registry.queryValue(hive, key, name, value) != RegSuccess)
        return "<missing>";
    return value.data;
}

} // namespace

TEST(Registry, StringValueKeepsItsNulAndSurvivesANewStoreObject)
{
    ovtest::TempFolder folder;
    {
        // This store is destroyed at the end of the block, so the second one can only read the
        // value back from the hive file in the folder.
        Registry registry(folder.path());
        ASSERT_EQ(registry.createKey(HKLM, RunKey), RegSuccess);
        ASSERT_EQ(
            registry.setString(HKLM, RunKey, "Orvalis Antivirus", "\"C:\\Orvalis\\Orvalis.exe\" /U %1"), RegSuccess);
    }
    Registry again(folder.path());
    RegistryValue value;
    ASSERT_EQ(again.queryValue(HKLM, RunKey, "Orvalis Antivirus", value), RegSuccess);
    EXPECT_EQ(value.type, RegSz);
    // The stored string data holds its terminating NUL as one extra byte.
    EXPECT_EQ(value.data, std::string("\"C:\\Orvalis\\Orvalis.exe\" /U %1") + '\0');
    // Creating a key makes every key above it.
    EXPECT_TRUE(again.keyExists(HKLM, "SOFTWARE\\Microsoft"));
    // Hives are apart.
    EXPECT_FALSE(again.keyExists(HKCR, "SOFTWARE"));
}

TEST(Registry, NamesCompareWithoutCaseAndKeepTheirFirstSpelling)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    ASSERT_EQ(registry.createKey(HKCR, "*\\shell\\Scan With Orvalis\\command"), RegSuccess);
    // The same key under other spellings: the second and third calls address one value, so the
    // later write wins and a query with yet another spelling sees it.
    ASSERT_EQ(registry.setString(HKCR, "*\\SHELL\\scan with orvalis\\Command", "", "first"), RegSuccess);
    ASSERT_EQ(registry.setString(HKCR, "*\\shell\\Scan With Orvalis\\command", "", "second"), RegSuccess);
    EXPECT_EQ(QueryText(registry, HKCR, "*\\Shell\\SCAN WITH ORVALIS\\command", ""), std::string("second\0", 7));
    ASSERT_EQ(registry.setDword(HKCR, "*\\shell", "Flags", 0x01020304), RegSuccess);
    // A DWORD comes back as four little-endian bytes, 0x01020304 giving 04 03 02 01, and the value
    // name matches without regard to case.
    EXPECT_EQ(QueryText(registry, HKCR, "*\\shell", "flags"), std::string("\x04\x03\x02\x01", 4));
    // The saved hive keeps the key's spelling from createKey, not the spellings of the later
    // writes.
    EXPECT_NE(HiveFile::load(registry.hiveFile(HKCR)).format().find("[*\\shell\\Scan With Orvalis\\command]"),
        std::string::npos);
}

TEST(Registry, ResultCodesOfFailingCalls)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    ASSERT_EQ(registry.createKey(HKLM, "Software\\Classes\\Folder\\shell\\Verb\\command"), RegSuccess);

    struct Case {
        const char* what;
        std::int32_t result;
        std::int32_t expected;
    };
    RegistryValue value;
    // Every call runs while the array is built, left to right, as a braced list is evaluated in
    // order; the checks come only after all of them.
    const Case cases[] = {
        { "value on a missing key", registry.setString(HKLM, "Software\\Nothing", "x", "y"), RegFileNotFound },
        { "query of a missing value", registry.queryValue(HKLM, "Software", "x", value), RegFileNotFound },
        { "delete of a missing value", registry.deleteValue(HKLM, "Software", "x"), RegFileNotFound },
        { "delete of a missing key", registry.deleteKey(HKLM, "Software\\Nothing"), RegFileNotFound },
        { "delete of a key with subkeys", registry.deleteKey(HKLM, "Software\\Classes\\Folder\\shell\\Verb"),
            RegAccessDenied },
        { "leading backslash", registry.createKey(HKLM, "\\Software"), RegInvalidParameter },
        { "doubled backslash", registry.createKey(HKLM, "Software\\\\Classes"), RegInvalidParameter },
        { "the hive itself", registry.deleteKey(HKLM, ""), RegInvalidParameter },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    // The refused delete of a key with subkeys left that key in place.
    EXPECT_TRUE(registry.keyExists(HKLM, "Software\\Classes\\Folder\\shell\\Verb"));
}

TEST(Registry, DeleteKeyLooksForSubkeysOnlyBelowItself)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    // "Verb-2" sorts between "Verb" and "Verb\command" and must not hide the subkey.
    ASSERT_EQ(registry.createKey(HKLM, "Shell\\Verb\\command"), RegSuccess);
    ASSERT_EQ(registry.createKey(HKLM, "Shell\\Verb-2"), RegSuccess);
    // Verb still has command below it, so the delete is refused; once command is gone, the same
    // call succeeds.
    EXPECT_EQ(registry.deleteKey(HKLM, "Shell\\Verb"), RegAccessDenied);
    EXPECT_EQ(registry.deleteKey(HKLM, "Shell\\Verb\\command"), RegSuccess);
    EXPECT_EQ(registry.deleteKey(HKLM, "Shell\\Verb"), RegSuccess);
    EXPECT_TRUE(registry.keyExists(HKLM, "Shell\\Verb-2"));
    EXPECT_FALSE(registry.keyExists(HKLM, "Shell\\Verb"));
}

TEST(Registry, AHiveThatCannotBeWrittenRefusesChangesAndKeepsTheOldValues)
{
    ovtest::TempFolder folder;
    // A 1 MiB tmpfs is mounted over the folder; where it cannot be mounted, the test is skipped
    // with the reason given.
    ovtest::TmpfsMount mount(folder.path(), 1 << 20);
    if (!mount.mounted())
        GTEST_SKIP() << ovtest::TmpfsMount::skipReason();
    Registry registry(folder.path());
    ASSERT_EQ(registry.createKey(HKLM, "Run"), RegSuccess);
    ASSERT_EQ(registry.setString(HKLM, "Run", "a", "old"), RegSuccess);
    // A read-only mount makes every save fail, whatever the rights the test runs with.
    ASSERT_TRUE(mount.remountReadOnly());
    // Each refused change leaves the store as it was: the old value still answers and the new key
    // does not appear.
    EXPECT_EQ(registry.setString(HKLM, "Run", "a", "new"), RegAccessDenied);
    EXPECT_EQ(registry.createKey(HKLM, "Other"), RegAccessDenied);
    EXPECT_EQ(registry.deleteValue(HKLM, "Run", "a"), RegAccessDenied);
    EXPECT_EQ(QueryText(registry, HKLM, "Run", "a"), std::string("old\0", 4));
    EXPECT_FALSE(registry.keyExists(HKLM, "Other"));
}

TEST(HiveFile, AwkwardBytesInNamesAndDataComeBackUnchanged)
{
    HiveFile hive = HiveFile::parse("");
    // The key holds brackets, line breaks, a percent sequence and quotes, the name an equals sign,
    // quotes and a newline, and the nine data bytes include a NUL and 0xFF; all must survive
    // format and parse.
    const std::string key = "odd [key]\nwith\r%20 \"quotes\"";
    const std::string name = "name=\"1\"\n";
    const std::string data = std::string("\0\xff\x7f\n\r%\"]", 9);
    // Keys and values are indexed by their folded names, while each entry keeps the spelling it
    // was given.
    hive.keys[FoldCase(key)].path = key;
    hive.keys[FoldCase(key)].values[FoldCase(name)] = { name, RegistryValue { RegBinary, data } };

    HiveFile back = HiveFile::parse(hive.format());
    ASSERT_TRUE(back.keys.contains(FoldCase(key)));
    const auto& values = back.keys.at(FoldCase(key)).values;
    ASSERT_TRUE(values.contains(FoldCase(name)));
    EXPECT_EQ(values.at(FoldCase(name)).first, name);
    EXPECT_EQ(values.at(FoldCase(name)).second.type, RegBinary);
    EXPECT_EQ(values.at(FoldCase(name)).second.data, data);
}

TEST(HiveFile, MalformedLinesAreSkippedAndTheRestIsRead)
{
    const std::string text = "\"orphan\"=1:x\n"
                             "[Good\\Key]\n"
                             "\"bad escape\"=1:%G1\n"
                             "\"no type\"=:x\n"
                             "\"unclosed=1:x\n"
                             "garbage line\n"
                             "\"ok\"=1:yes%00\r\n"
                             "[broken%]\n"
                             "\"after broken key\"=1:x\n";
    // Traced: the value before any key has nowhere to go; the bad escape, empty type, unclosed
    // quote and garbage lines are dropped; ok is read with its CR gone and %00 as a NUL; the value
    // after the rejected key line is not kept.
    HiveFile hive = HiveFile::parse(text);
    ASSERT_TRUE(hive.keys.contains("good\\key"));
    EXPECT_TRUE(hive.keys.contains("good")); // implied parent
    const auto& values = hive.keys.at("good\\key").values;
    // A single value shows that the line after the broken key was not added to the key before it.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.at("ok").second.data, std::string("yes\0", 4));
    EXPECT_EQ(hive.keys.size(), 3u); // the hive, "Good" and "Good\Key"
}
