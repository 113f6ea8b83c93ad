// The registry wrapper's reads and writes of texts and numbers, and the hive names.
#include "shell/config/basReg.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using platform::Registry;
using platform::RegistryHive;

namespace {

constexpr auto HKCU = RegistryHive::CurrentUser;
// Registry paths use backslashes between their parts.
const std::string Key = "Software\\Orvalis\\Options";

TEST(basReg, CreateKeyMakesTheKeyAndItsParentsAndOpensOneThatExists)
{
    ovtest::TempFolder folder;
    // Each test gets a registry stored under its own temporary folder, so no values carry over
    // between tests.
    Registry registry(folder.path());
    EXPECT_EQ(basReg::CreateKey(registry, HKCU, Key), platform::RegSuccess);
    EXPECT_TRUE(registry.keyExists(HKCU, "Software\\Orvalis"));
    // Creating a key that already exists also succeeds.
    EXPECT_EQ(basReg::CreateKey(registry, HKCU, Key), platform::RegSuccess);
    // Keys made under one hive do not appear under another.
    EXPECT_FALSE(registry.keyExists(RegistryHive::Users, Key));
}

TEST(basReg, ATextReadsBackUpToItsFirstNul)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    ASSERT_EQ(basReg::WriteString(registry, HKCU, Key, "Name", "Orvalis"), platform::RegSuccess);
    EXPECT_EQ(basReg::ReadString(registry, HKCU, Key, "Name"), "Orvalis");
    // Thirteen bytes: "first", a NUL, "second" and a NUL. Written raw so the read has to stop at
    // the first NUL.
    ASSERT_EQ(registry.setValue(HKCU, Key, "Two", platform::RegSz, std::string("first\0second\0", 13)),
        platform::RegSuccess);
    EXPECT_EQ(basReg::ReadString(registry, HKCU, Key, "Two"), "first");
}

TEST(basReg, ANumberReadsBackAsWrittenAndTheKeyIsMadeForIt)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    // 0x01020304 has four different bytes and 0xFFFFFFFF is the largest value, so byte-order and
    // range errors would show.
    for (const std::uint32_t number : { 0U, 1U, 0x01020304U, 0xFFFFFFFFU }) {
        ASSERT_EQ(basReg::WriteDword(registry, HKCU, Key, "Count", number), platform::RegSuccess);
        EXPECT_EQ(basReg::ReadDword(registry, HKCU, Key, "Count"), number);
    }
}

TEST(basReg, AValueOfAnotherTypeOrNoneReadsAsEmptyOrZero)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    ASSERT_EQ(basReg::WriteString(registry, HKCU, Key, "Text", "12"), platform::RegSuccess);
    ASSERT_EQ(basReg::WriteDword(registry, HKCU, Key, "Number", 12), platform::RegSuccess);
    // A number value only two bytes long is stored raw, and it must not be read as a number.
    ASSERT_EQ(registry.setValue(HKCU, Key, "Short", platform::RegDword, "\x01\x02"), platform::RegSuccess);
    EXPECT_EQ(basReg::ReadString(registry, HKCU, Key, "Number"), "");
    EXPECT_EQ(basReg::ReadDword(registry, HKCU, Key, "Text"), 0U);
    EXPECT_EQ(basReg::ReadDword(registry, HKCU, Key, "Short"), 0U);
    EXPECT_EQ(basReg::ReadString(registry, HKCU, Key, "Missing"), "");
    // A key that does not exist also reads as zero, not as an error.
    EXPECT_EQ(basReg::ReadDword(registry, HKCU, "Software\\Nowhere", "Number"), 0U);
}

TEST(basReg, TheFourHiveNamesMapToTheirHivesAndNothingElseDoes)
{
    EXPECT_EQ(basReg::HiveOfName("HKLM"), RegistryHive::LocalMachine);
    EXPECT_EQ(basReg::HiveOfName("HKCU"), RegistryHive::CurrentUser);
    EXPECT_EQ(basReg::HiveOfName("HKCR"), RegistryHive::ClassesRoot);
    EXPECT_EQ(basReg::HiveOfName("HKU"), RegistryHive::Users);
    // The match is exact and case-sensitive: lower case, the long hive name, an unknown name and a
    // trailing space all give no hive.
    for (const char* other : { "", "hklm", "HKEY_LOCAL_MACHINE", "HKCC", "HKU " })
        EXPECT_EQ(basReg::HiveOfName(other), std::nullopt) << other;
}

TEST(basReg, TheUsersHiveIsAFileOfItsOwn)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    ASSERT_EQ(basReg::WriteDword(registry, RegistryHive::Users, ".DEFAULT\\Orvalis", "On", 1), platform::RegSuccess);
    EXPECT_EQ(basReg::ReadDword(registry, RegistryHive::Users, ".DEFAULT\\Orvalis", "On"), 1U);
    // The same path under the current-user hive reads 0, so the two hives keep separate values.
    EXPECT_EQ(basReg::ReadDword(registry, HKCU, ".DEFAULT\\Orvalis", "On"), 0U);
    // The users hive is kept in its own file named HKU.reg.
    EXPECT_EQ(registry.hiveFile(RegistryHive::Users).filename(), "HKU.reg");
}

} // namespace
