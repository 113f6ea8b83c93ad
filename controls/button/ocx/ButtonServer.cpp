// Self-registration entry points of the button's control file: the shared class, and
// the button's dispatch and event interfaces.
#include "controls/common/ControlRegistration.h"
#include "controls/common/ServerEntryPoints.h"

namespace {

const std::vector<ControlRegistration::Interface> Interfaces = {
    { "{7AA3FDEC-0B3C-4F82-9775-871DFD3802E1}", "_UserControl1" },
    { "{EE69075A-8D49-45DB-979F-EDFD4EE4C036}", "__UserControl1" },
};

} // namespace

long DllRegisterServer()
{
    auto registry = platform::Registry::userStore();
    return ControlRegistration::RegisterServer(
        registry, ControlRegistration::FileHolding(reinterpret_cast<const void*>(&DllRegisterServer)), Interfaces);
}

long DllUnregisterServer()
{
    auto registry = platform::Registry::userStore();
    return ControlRegistration::UnregisterServer(
        registry, ControlRegistration::FileHolding(reinterpret_cast<const void*>(&DllRegisterServer)), Interfaces);
}
