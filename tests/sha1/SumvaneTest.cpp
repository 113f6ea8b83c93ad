// The component file as a client meets it: loaded from the program folder, registered
// in a sandboxed store, its class made through the programmatic name.
#include "sha1/Class1.h"
#include "platform/registry/Registry.h"
#include "tests/support/SandboxDrive.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using EntryPoint = long (*)();
using GetClassObject = HRESULT (*)(const GUID*, const GUID*, void**);

// Keys under ClassesRoot that registration must create and unregistration must remove. Their
// identifiers must equal the ones the component writes.
const std::string Clsid = "CLSID\\{7DD284D1-63DB-4A01-A1D9-F1397D83C01C}";
const std::string TypeLib = "TypeLib\\{E1888C07-1381-4FB4-A7E1-50B2811363F7}";
const std::string Interface = "Interface\\{CCC55A33-5A02-4992-8F63-0B440FE96AA4}";

// Holds the dlopen handle for one scope. RTLD_NOW resolves every symbol at load, so an unresolved
// import fails loading rather than a later call. Copying is deleted so the handle is closed only
// once.
class Component {
public:
    Component()
        : m_handle(dlopen(SUMVANE_FILE, RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~Component()
    {
        if (m_handle != nullptr)
            dlclose(m_handle);
    }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    bool loaded() const { return m_handle != nullptr; }
    template <typename Function> Function entry(const char* name) const
    {
        // dlsym gives null for a missing name. The cast does not check that the symbol has this
        // function type.
        return reinterpret_cast<Function>(dlsym(m_handle, name));
    }

private:
    void* m_handle;
};

// Reads a value, the default one when name is empty. "<missing>" makes a failed lookup show up in
// the comparison output. The data is cut at the first NUL because the stored text may carry a
// terminator.
std::string Text(const Registry& registry, const std::string& key, const std::string& name = "")
{
    RegistryValue value;
    if (registry.queryValue(RegistryHive::ClassesRoot, key, name, value) != RegSuccess)
        return "<missing>";
    return value.data.substr(0, value.data.find('\0'));
}

// "{7DD284D1-63DB-4A01-A1D9-F1397D83C01C}" as the binary identifier.
GUID ParseGuid(const std::string& text)
{
    // The eight %2x pairs fill Data4 byte by byte. The EXPECT on 11 catches text that doesn't
    // match the braced form, in which case the fields stay zero.
    GUID guid {};
    unsigned part[11] {};
    EXPECT_EQ(std::sscanf(text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &part[0], &part[1], &part[2],
                  &part[3], &part[4], &part[5], &part[6], &part[7], &part[8], &part[9], &part[10]),
        11);
    guid.Data1 = part[0];
    guid.Data2 = static_cast<std::uint16_t>(part[1]);
    guid.Data3 = static_cast<std::uint16_t>(part[2]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<std::uint8_t>(part[3 + i]);
    return guid;
}

} // namespace

TEST(Sumvane, RegistersItsClassAndRemovesOnlyItsOwnKeys)
{
    ovtest::SandboxDrive sandbox;
    Component component;
    ASSERT_TRUE(component.loaded()) << dlerror();
    auto registry = Registry::userStore();
    // An unrelated class key and a Project1.UserControl1 key made beforehand. After unregistration
    // they show that only the component's own keys were removed.
    const std::string otherKey = "CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32";
    ASSERT_EQ(registry.createKey(RegistryHive::ClassesRoot, otherKey), RegSuccess);
    ASSERT_EQ(registry.setString(RegistryHive::ClassesRoot, otherKey, "", "/other/file"), RegSuccess);
    ASSERT_EQ(registry.createKey(RegistryHive::ClassesRoot, "Project1.UserControl1\\CLSID"), RegSuccess);

    ASSERT_EQ(component.entry<EntryPoint>("DllRegisterServer")(), RegSuccess);
    EXPECT_EQ(Text(registry, Clsid), "Project1.Class1");
    EXPECT_EQ(Text(registry, Clsid + "\\InprocServer32"), SUMVANE_FILE);
    EXPECT_EQ(Text(registry, Clsid + "\\InprocServer32", "ThreadingModel"), "Apartment");
    // No Control subkey may be written, so this class is registered as a plain class.
    EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, Clsid + "\\Control"));
    EXPECT_EQ(Text(registry, "Project1.Class1\\CLSID"), "{7DD284D1-63DB-4A01-A1D9-F1397D83C01C}");
    EXPECT_EQ(Text(registry, TypeLib + "\\1.0"), "Project1");
    EXPECT_EQ(Text(registry, TypeLib + "\\1.0\\0\\win32"), SUMVANE_FILE);
    EXPECT_EQ(Text(registry, Interface), "_Class1");

    ASSERT_EQ(component.entry<EntryPoint>("DllUnregisterServer")(), RegSuccess);
    // Each of the four roots must be gone after unregistration, not merely emptied.
    for (const auto& key : { Clsid, TypeLib, Interface, std::string("Project1.Class1") })
        EXPECT_FALSE(registry.keyExists(RegistryHive::ClassesRoot, key)) << key;
    EXPECT_EQ(Text(registry, otherKey), "/other/file");
    EXPECT_TRUE(registry.keyExists(RegistryHive::ClassesRoot, "Project1.UserControl1\\CLSID"));
}

TEST(Sumvane, ClassMadeThroughItsProgrammaticNameHasNoMembers)
{
    ovtest::SandboxDrive sandbox;
    Component component;
    ASSERT_TRUE(component.loaded()) << dlerror();
    ASSERT_EQ(component.entry<EntryPoint>("DllRegisterServer")(), RegSuccess);
    auto registry = Registry::userStore();
    // The class id is read back through the programmatic name, so the factory request uses what
    // was actually registered.
    const GUID clsid = ParseGuid(Text(registry, "Project1.Class1\\CLSID"));
    ASSERT_EQ(Text(registry, Clsid + "\\InprocServer32"), SUMVANE_FILE);

    const auto getClassObject = component.entry<GetClassObject>("DllGetClassObject");
    const auto canUnloadNow = component.entry<HRESULT (*)()>("DllCanUnloadNow");
    void* pointer = nullptr;
    // An unregistered class id is refused with CLASS_E_CLASSNOTAVAILABLE.
    EXPECT_EQ(getClassObject(&IID_IUnknown, &IID_IClassFactory, &pointer), CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(getClassObject(&clsid, &IID_IClassFactory, &pointer), S_OK);
    auto* factory = static_cast<IClassFactory*>(pointer);
    // A live factory keeps the module from unloading.
    EXPECT_EQ(canUnloadNow(), S_FALSE);

    ASSERT_EQ(factory->CreateInstance(nullptr, Class1::IID__Class1, &pointer), S_OK);
    auto* object = static_cast<IDispatch*>(pointer);
    // Releasing the factory must not take the object with it.
    factory->Release();
    // 99 proves that GetTypeInfoCount writes the count.
    std::uint32_t count = 99;
    EXPECT_EQ(object->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    char16_t name[] = u"SHA1";
    char16_t* names[] = { name };
    std::int32_t id = 0;
    // An unknown name gives DISP_E_UNKNOWNNAME and sets the id to -1.
    EXPECT_EQ(object->GetIDsOfNames(IID_IUnknown, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(object->Invoke(0, IID_IUnknown, 0, 1, nullptr, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    // A failed QueryInterface must clear the out pointer, which before the call held the object.
    EXPECT_EQ(object->QueryInterface(IID_IClassFactory, &pointer), E_NOINTERFACE);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    // Release returning 0 means this was the last reference, after which DllCanUnloadNow turns to
    // S_OK.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(canUnloadNow(), S_OK);
    ASSERT_EQ(component.entry<EntryPoint>("DllUnregisterServer")(), RegSuccess);
}
