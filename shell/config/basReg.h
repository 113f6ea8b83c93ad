#pragma once
// Registry wrapper of the settings: one call per change, each opening and closing its
// key, with the registry's result code.
#include "platform/registry/Registry.h"

#include <cstdint>
#include <string>

namespace basReg {

// Creates the key when missing and sets the value as REG_SZ.
std::int32_t WriteString(platform::Registry& registry, platform::RegistryHive hive, const std::string& key,
    const std::string& name, const std::string& text);
std::int32_t DeleteValue(
    platform::Registry& registry, platform::RegistryHive hive, const std::string& key, const std::string& name);
// Only a key without subkeys.
std::int32_t DeleteKey(platform::Registry& registry, platform::RegistryHive hive, const std::string& key);

} // namespace basReg
