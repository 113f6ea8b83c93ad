// The control file registers itself through its exported entry points: the class and
// library it shares with the progress bar's file, and its own two interfaces.
#include "controls/common/ControlRegistration.h"
#include "tests/support/TempFolder.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const std::string Clsid = "CLSID\\{655B2B38-A3E5-40FF-851B-D95385ABD79E}";

std::string Text(const Registry& registry, const std::string& key)
{
    RegistryValue value;
    if (registry.queryValue(RegistryHive::ClassesRoot, key, "", value) != RegSuccess)
        return "<missing>";
    return value.data.substr(0, value.data.find('\0'));
}

// The user's registry store pointed at a folder of the test's own while it lives.
class PrivateConfig {
public:
    PrivateConfig()
    {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        setenv("XDG_CONFIG_HOME", m_folder.path().c_str(), 1);
    }
    ~PrivateConfig()
    {
        if (m_old)
            setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    Registry registry() const { return Registry::userStore(); }

private:
    ovtest::TempFolder m_folder;
    std::optional<std::string> m_old;
};

} // namespace

TEST(ButtonRegistration, TheControlFileRegistersAndUnregistersItself)
{
    const std::string file = std::filesystem::canonical(OV_BUTTON_CONTROL_FILE).string();
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto registerServer = reinterpret_cast<long (*)()>(dlsym(library, "DllRegisterServer"));
    auto unregisterServer = reinterpret_cast<long (*)()>(dlsym(library, "DllUnregisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_NE(unregisterServer, nullptr);

    PrivateConfig config;
    ASSERT_EQ(registerServer(), RegSuccess);
    Registry registry = config.registry();
    EXPECT_EQ(Text(registry, Clsid + "\\InprocServer32"), file);
    EXPECT_EQ(Text(registry, "Project1.UserControl1\\CLSID"), "{655B2B38-A3E5-40FF-851B-D95385ABD79E}");
    EXPECT_EQ(Text(registry, "TypeLib\\{3D196E5F-5C25-4408-AAA1-00F4288DAF8B}\\1.0\\0\\win32"), file);
    EXPECT_EQ(Text(registry, "Interface\\{7AA3FDEC-0B3C-4F82-9775-871DFD3802E1}"), "_UserControl1");
    EXPECT_EQ(Text(registry, "Interface\\{EE69075A-8D49-45DB-979F-EDFD4EE4C036}"), "__UserControl1");

    // The progress bar's file registered later owns the shared class; the button's file
    // then removes only its own interfaces.
    ASSERT_EQ(ControlRegistration::RegisterServer(registry, "/elsewhere/OVButtons4.so", {}), RegSuccess);
    ASSERT_EQ(unregisterServer(), RegSuccess);
    EXPECT_EQ(Text(registry, Clsid + "\\InprocServer32"), "/elsewhere/OVButtons4.so");
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "Interface\\{7AA3FDEC-0B3C-4F82-9775-871DFD3802E1}"));

    // Registered again, it owns the class once more and its unregistration takes it all.
    ASSERT_EQ(registerServer(), RegSuccess);
    ASSERT_EQ(unregisterServer(), RegSuccess);
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, Clsid));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "Project1.UserControl1"));
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, "TypeLib\\{3D196E5F-5C25-4408-AAA1-00F4288DAF8B}"));
    dlclose(library);
}
