#pragma once
// Self-registration of the control file: its type library and control class with
// their identifiers in the classes hive of the registry.
#include "platform/registry/Registry.h"

#include <string>

namespace Registration {

inline constexpr const char* LibraryId = "{3D196E5F-5C25-4408-AAA1-00F4288DAF8B}";
inline constexpr const char* ClassId = "{655B2B38-A3E5-40FF-851B-D95385ABD79E}";
inline constexpr const char* ProgId = "Project1.UserControl1";

// Writes the class, its programmatic name and the type library, with serverPath as
// the file that serves them. Returns the first failing registry result, else success.
std::int32_t RegisterServer(platform::Registry& registry, const std::string& serverPath);
// Removes what RegisterServer wrote (whichever control file registered it last).
std::int32_t UnregisterServer(platform::Registry& registry);

} // namespace Registration

// The self-registration entry points of the control file, on the user's registry store.
extern "C" {
__attribute__((visibility("default"))) long DllRegisterServer();
__attribute__((visibility("default"))) long DllUnregisterServer();
}
