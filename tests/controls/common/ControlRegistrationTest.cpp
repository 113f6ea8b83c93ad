// Self-registration of the control files into a registry store of the test's own.
#include "controls/common/ControlRegistration.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;
using ControlRegistration::RegisterServer;
using ControlRegistration::UnregisterServer;

namespace {

// The class key all registrations in these tests write to. Both files register under this one
// class, so whichever registered last is the one its server path names.
const std::string Clsid = "CLSID\\{655B2B38-A3E5-40FF-851B-D95385ABD79E}";
const std::string TypeLib = "TypeLib\\{3D196E5F-5C25-4408-AAA1-00F4288DAF8B}";
// The tests use these paths only as text. Registration stores them, and the expectations compare
// against them.
const std::string ProgressBarFile = "/opt/Orvalis/ControlX/OVButtons4.so";
const std::string ButtonFile = "/opt/Orvalis/ControlX/OVButtons3.ocx";
// The interface list passed with the button file. Each entry becomes an Interface key at
// registration, and the same list must be passed again to unregister them.
const std::vector<ControlRegistration::Interface> ButtonInterfaces
    = { { "{7AA3FDEC-0B3C-4F82-9775-871DFD3802E1}", "_UserControl1" },
          { "{EE69075A-8D49-45DB-979F-EDFD4EE4C036}", "__UserControl1" } };

// Reads a value under ClassesRoot, where an empty name selects the key's default value. A failed
// query yields "<missing>", so the comparison fails with readable output and the test keeps going.
std::string Text(const Registry& registry, const std::string& key, const std::string& name = "")
{
    RegistryValue value;
    if (registry.queryValue(RegistryHive::ClassesRoot, key, name, value) != RegSuccess)
        return "<missing>";
    return value.data;
}

// Stored string data keeps its terminating NUL, so each expected text gets one appended. For
// example, Sz("Project1") is nine characters long.
std::string Sz(const std::string& text) { return text + '\0'; }

} // namespace

TEST(ControlRegistration, RegisterWritesClassProgIdAndLibraryAndUnregisterRemovesOnlyThem)
{
    // Each test gets a fresh store in its own temporary folder, so no test sees another's entries
    // or the user's.
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    // An unrelated class key planted beforehand. The last check below proves that unregistering
    // deletes only what this registration wrote.
    ASSERT_EQ(
        registry.createKey(RegistryHive::ClassesRoot, "CLSID\\{00000000-0000-0000-0000-000000000001}"), RegSuccess);

    ASSERT_EQ(RegisterServer(registry, ProgressBarFile, {}), RegSuccess);
    EXPECT_EQ(Text(registry, Clsid + "\\InprocServer32"), Sz(ProgressBarFile));
    EXPECT_EQ(Text(registry, Clsid + "\\InprocServer32", "ThreadingModel"), Sz("Apartment"));
    EXPECT_EQ(Text(registry, Clsid + "\\ProgID"), Sz("Project1.UserControl1"));
    // The Control key carries no value, so only its presence is checked.
    EXPECT_TRUE(registry.keyExists(RegistryHive::ClassesRoot, Clsid + "\\Control"));
    EXPECT_EQ(Text(registry, "Project1.UserControl1\\CLSID"), Sz("{655B2B38-A3E5-40FF-851B-D95385ABD79E}"));
    EXPECT_EQ(Text(registry, TypeLib + "\\1.0"), Sz("Project1"));
    EXPECT_EQ(Text(registry, TypeLib + "\\1.0\\0\\win32"), Sz(ProgressBarFile));

    ASSERT_EQ(UnregisterServer(registry, ProgressBarFile, {}), RegSuccess);
    // Deleting the class removes its whole subtree, including InprocServer32 and ProgID.
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, Clsid));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "Project1.UserControl1"));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, TypeLib));
    EXPECT_TRUE(registry.keyExists(RegistryHive::ClassesRoot, "CLSID\\{00000000-0000-0000-0000-000000000001}"));
    // Unregistering again finds nothing to remove and is content.
    EXPECT_EQ(UnregisterServer(registry, ProgressBarFile, {}), RegSuccess);
}

TEST(ControlRegistration, InterfacesAreWrittenWithTheLibraryAndRemovedByTheirFile)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    // Registering with interfaces also writes, under each Interface key, the library's id and a
    // proxy-stub class.
    ASSERT_EQ(RegisterServer(registry, ButtonFile, ButtonInterfaces), RegSuccess);
    for (const auto& interface : ButtonInterfaces) {
        const std::string key = "Interface\\" + interface.id;
        EXPECT_EQ(Text(registry, key), Sz(interface.name));
        EXPECT_EQ(Text(registry, key + "\\TypeLib"), Sz("{3D196E5F-5C25-4408-AAA1-00F4288DAF8B}"));
        EXPECT_EQ(Text(registry, key + "\\ProxyStubClsid32"), Sz("{00020420-0000-0000-C000-000000000046}"));
    }
    ASSERT_EQ(UnregisterServer(registry, ButtonFile, ButtonInterfaces), RegSuccess);
    for (const auto& interface : ButtonInterfaces)
        EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "Interface\\" + interface.id));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, Clsid));
    // The shared Interface parent key outlives its two removed subkeys.
    EXPECT_TRUE(registry.keyExists(RegistryHive::ClassesRoot, "Interface"));
}

TEST(ControlRegistration, TheFileRegisteredLastOwnsTheSharedClassAndTheOtherCannotRemoveIt)
{
    ovtest::TempFolder folder;
    Registry registry(folder.path());
    ASSERT_EQ(RegisterServer(registry, ButtonFile, ButtonInterfaces), RegSuccess);
    // Registering the second file over the first rewrites the server path and library path to name
    // the second file.
    ASSERT_EQ(RegisterServer(registry, ProgressBarFile, {}), RegSuccess);
    EXPECT_EQ(Text(registry, Clsid + "\\InprocServer32"), Sz(ProgressBarFile));

    // The button file no longer serves the class or holds the library: they stay.
    ASSERT_EQ(UnregisterServer(registry, ButtonFile, ButtonInterfaces), RegSuccess);
    // The button file's unregister leaves these entries alone because they now name the other
    // file.
    EXPECT_EQ(Text(registry, Clsid + "\\InprocServer32"), Sz(ProgressBarFile));
    EXPECT_EQ(Text(registry, "Project1.UserControl1\\CLSID"), Sz("{655B2B38-A3E5-40FF-851B-D95385ABD79E}"));
    EXPECT_EQ(Text(registry, TypeLib + "\\1.0\\0\\win32"), Sz(ProgressBarFile));
    // The button's own interfaces go regardless, because they were passed in its list.
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "Interface\\" + ButtonInterfaces[0].id));

    // Once the file that owns the class unregisters, the class and library are removed.
    ASSERT_EQ(UnregisterServer(registry, ProgressBarFile, {}), RegSuccess);
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, Clsid));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, TypeLib));
}
