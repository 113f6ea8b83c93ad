#pragma once
// Self-registration of a component file: its class, programmatic name, type library
// and interfaces in the classes hive of the registry. The control files share one
// library and class identifier, so whichever registered last owns the class;
// unregistering a file removes only the entries that name that file.
#include "platform/registry/Registry.h"

#include <string>
#include <vector>

namespace ControlRegistration {

inline constexpr const char* LibraryId = "{3D196E5F-5C25-4408-AAA1-00F4288DAF8B}";
inline constexpr const char* LibraryName = "Project1";
inline constexpr const char* ClassId = "{655B2B38-A3E5-40FF-851B-D95385ABD79E}";
inline constexpr const char* ProgId = "Project1.UserControl1";

// The class a file serves and the type library that describes it.
struct ServerIdentity {
    std::string libraryId;
    std::string libraryName;
    std::string classId;
    std::string progId;
    bool control = false; // marks the class as one that windows can place
};

// The identity every control file shares.
const ServerIdentity& ControlIdentity();

// A dispatch interface the file's type library describes.
struct Interface {
    std::string id;
    std::string name;
};

// Writes the class, its programmatic name, the type library and the interfaces, with
// serverPath as the file that serves them. Returns the first failing registry result,
// else success.
std::int32_t RegisterServer(platform::Registry& registry, const ServerIdentity& identity, const std::string& serverPath,
    const std::vector<Interface>& interfaces);
std::int32_t RegisterServer(
    platform::Registry& registry, const std::string& serverPath, const std::vector<Interface>& interfaces);

// Removes the class and its programmatic name when the class is served by serverPath,
// the type library when it lies in serverPath, and the file's own interfaces. Entries
// that are already gone count as removed.
std::int32_t UnregisterServer(platform::Registry& registry, const ServerIdentity& identity,
    const std::string& serverPath, const std::vector<Interface>& interfaces);
std::int32_t UnregisterServer(
    platform::Registry& registry, const std::string& serverPath, const std::vector<Interface>& interfaces);

// The path of the loaded file (program or shared library) that holds the symbol.
std::string FileHolding(const void* symbol);

} // namespace ControlRegistration
