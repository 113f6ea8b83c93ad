// The component's four entry points: self-registration on the user's registry store,
// the class factory of Class1 and the unload test.
#include "controls/common/ControlRegistration.h"
#include "sha1/Class1.h"

extern "C" {
// C linkage and default visibility let the loader find these functions under their plain names.
__attribute__((visibility("default"))) long DllRegisterServer();
__attribute__((visibility("default"))) long DllUnregisterServer();
__attribute__((visibility("default"))) HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** object);
__attribute__((visibility("default"))) HRESULT DllCanUnloadNow();
}

namespace {

// The component's own class and type library, apart from the control files' shared class.
const ControlRegistration::ServerIdentity& Identity()
{
    // The class identifier here has the value of CLSID_Class1, and the interface identifier below
    // has that of IID__Class1, so what is registered matches what DllGetClassObject and
    // QueryInterface accept.
    static const ControlRegistration::ServerIdentity identity { "{E1888C07-1381-4FB4-A7E1-50B2811363F7}", "Project1",
        "{7DD284D1-63DB-4A01-A1D9-F1397D83C01C}", "Project1.Class1", false };
    return identity;
}

const std::vector<ControlRegistration::Interface>& Interfaces()
{
    static const std::vector<ControlRegistration::Interface> interfaces
        = { { "{CCC55A33-5A02-4992-8F63-0B440FE96AA4}", "_Class1" } };
    return interfaces;
}

// Names the file that holds this library by passing the address of one of its own exported
// functions.
std::string ThisFile() { return ControlRegistration::FileHolding(reinterpret_cast<const void*>(&DllRegisterServer)); }

} // namespace

long DllRegisterServer()
{
    auto registry = platform::Registry::userStore();
    return ControlRegistration::RegisterServer(
        registry, Identity(), ThisFile(), Interfaces());
}

long DllUnregisterServer()
{
    auto registry = platform::Registry::userStore();
    return ControlRegistration::UnregisterServer(
        registry, Identity(), ThisFile(), Interfaces());
}

HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** object)
{
    if (clsid == nullptr || iid == nullptr || object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (!(*clsid == Class1::CLSID_Class1))
        return CLASS_E_CLASSNOTAVAILABLE;
    // The factory starts with one reference, and QueryInterface adds the caller's; the Release
    // drops the first one, so a refused interface deletes the factory.
    IClassFactory* factory = Class1::NewFactory();
    const HRESULT result = factory->QueryInterface(*iid, object);
    factory->Release();
    return result;
}

// Zero means that no object, factory or server lock is outstanding.
HRESULT DllCanUnloadNow() { return Class1::ServerReferences() == 0 ? S_OK : S_FALSE; }
