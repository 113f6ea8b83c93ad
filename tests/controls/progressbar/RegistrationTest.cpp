// Self-registration of the control file into a registry store of the test's own.
#include "controls/progressbar/Registration.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string Text(const Registry& registry, const std::string& key, const std::string& name = "")
{
    // Reads from the ClassesRoot hive. Any failure becomes "<missing>", so an absent value fails
    // the comparison with a readable message instead of stopping the test.
    RegistryValue value;
    if (registry.queryValue(RegistryHive::ClassesRoot, key, name, value) != RegSuccess)
        return "<missing>";
    return value.data;
}

} // namespace

TEST(Registration, RegisterWritesClassProgIdAndLibraryAndUnregisterRemovesOnlyThem)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    // An unrelated class key is made first, so the test can show later that unregistering leaves
    // other classes alone.
    ASSERT_EQ(
        registry.createKey(RegistryHive::ClassesRoot, "CLSID\\{00000000-0000-0000-0000-000000000001}"), RegSuccess);

    ASSERT_EQ(Registration::RegisterServer(registry, "/opt/Orvalis/ControlX/OVButtons4.so"), RegSuccess);
    const std::string clsid = "CLSID\\{655B2B38-A3E5-40FF-851B-D95385ABD79E}";
    // Each stored string value carries its terminating NUL in data, so every expected text has
    // '\0' appended.
    EXPECT_EQ(Text(registry, clsid + "\\InprocServer32"), std::string("/opt/Orvalis/ControlX/OVButtons4.so") + '\0');
    EXPECT_EQ(Text(registry, clsid + "\\InprocServer32", "ThreadingModel"), std::string("Apartment") + '\0');
    EXPECT_EQ(Text(registry, clsid + "\\ProgID"), std::string("Project1.UserControl1") + '\0');
    EXPECT_EQ(
        Text(registry, "Project1.UserControl1\\CLSID"), std::string("{655B2B38-A3E5-40FF-851B-D95385ABD79E}") + '\0');
    EXPECT_EQ(Text(registry, "TypeLib\\{3D196E5F-5C25-4408-AAA1-00F4288DAF8B}\\1.0"), std::string("Project1") + '\0');

    ASSERT_EQ(Registration::UnregisterServer(registry), RegSuccess);
    // Removing a class key removes its whole subtree, including InprocServer32 and ProgID.
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, clsid));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "Project1.UserControl1"));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "TypeLib\\{3D196E5F-5C25-4408-AAA1-00F4288DAF8B}"));
    // The class key created before registering is still there.
    EXPECT_TRUE(registry.keyExists(RegistryHive::ClassesRoot, "CLSID\\{00000000-0000-0000-0000-000000000001}"));
    // Unregistering again finds nothing to remove and is content.
    EXPECT_EQ(Registration::UnregisterServer(registry), RegSuccess);
}
