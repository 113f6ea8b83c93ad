// Self-registration entry points of the progress bar's control file.
#include "controls/common/ControlRegistration.h"
#include "controls/common/ServerEntryPoints.h"

// Registers the control through ControlRegistration, naming as server the file that holds
// DllRegisterServer's code.
long DllRegisterServer()
{
    auto registry = platform::Registry::userStore();
    return ControlRegistration::RegisterServer(
        registry, ControlRegistration::FileHolding(reinterpret_cast<const void*>(&DllRegisterServer)), {});
}

long DllUnregisterServer()
{
    auto registry = platform::Registry::userStore();
    // Unregistering names the same file, found from the same function's address.
    return ControlRegistration::UnregisterServer(
        registry, ControlRegistration::FileHolding(reinterpret_cast<const void*>(&DllRegisterServer)), {});
}
