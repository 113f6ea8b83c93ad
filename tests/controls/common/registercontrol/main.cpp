// Loads a control file in a process that holds nothing else of the suite, as a program
// that places the control would, and has it register and then unregister itself in a
// registry store of its own.
// Usage: register_control_file <control file>
// Exits 0 when the file loads with every symbol it needs, registers its class as served
// by itself and takes the class away again; else 1, saying why on the error stream.
#include "controls/common/ControlRegistration.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <iostream>
#include <string>

using namespace platform;

namespace {

std::string DefaultText(const Registry& registry, const std::string& key)
{
    RegistryValue value;
    if (registry.queryValue(RegistryHive::ClassesRoot, key, "", value) != RegSuccess)
        return "<missing>";
    return value.data.substr(0, value.data.find('\0'));
}

int Check(const std::string& file)
{
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::cerr << "cannot load: " << dlerror() << '\n';
        return 1;
    }
    using EntryPoint = long (*)();
    const auto registerServer = reinterpret_cast<EntryPoint>(dlsym(library, "DllRegisterServer"));
    const auto unregisterServer = reinterpret_cast<EntryPoint>(dlsym(library, "DllUnregisterServer"));
    if (!registerServer || !unregisterServer) {
        std::cerr << "the self-registration entry points are not exported\n";
        return 1;
    }
    if (const long result = registerServer(); result != RegSuccess) {
        std::cerr << "DllRegisterServer returned " << result << '\n';
        return 1;
    }
    const Registry registry = Registry::userStore();
    const std::string classKey = std::string("CLSID\\") + ControlRegistration::ClassId;
    const struct {
        std::string key;
        std::string expected;
    } entries[] = { { classKey + "\\InprocServer32", file },
        { std::string(ControlRegistration::ProgId) + "\\CLSID", ControlRegistration::ClassId },
        { std::string("TypeLib\\") + ControlRegistration::LibraryId + "\\1.0\\0\\win32", file } };
    int status = 0;
    for (const auto& entry : entries) {
        const std::string found = DefaultText(registry, entry.key);
        if (found != entry.expected) {
            std::cerr << entry.key << " holds " << found << ", not " << entry.expected << '\n';
            status = 1;
        }
    }
    if (const long result = unregisterServer(); result != RegSuccess) {
        std::cerr << "DllUnregisterServer returned " << result << '\n';
        return 1;
    }
    if (registry.keyExists(RegistryHive::ClassesRoot, classKey)) {
        std::cerr << "the class is still registered after DllUnregisterServer\n";
        status = 1;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: register_control_file <control file>\n";
        return 2;
    }
    std::error_code error;
    const std::string file = std::filesystem::canonical(argv[1], error).string();
    if (error) {
        std::cerr << argv[1] << ": " << error.message() << '\n';
        return 1;
    }
    // The user's own registry store is never touched.
    std::string config = (std::filesystem::temp_directory_path() / "register-control.XXXXXX").string();
    if (!mkdtemp(config.data())) {
        std::cerr << "cannot make a configuration folder\n";
        return 1;
    }
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const int status = Check(file);
    std::filesystem::remove_all(config, error);
    return status;
}
