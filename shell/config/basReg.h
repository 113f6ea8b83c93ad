#pragma once
// Registry wrapper of the settings: one call per change, each opening and closing its
// key, with the registry's result code.
#include "platform/registry/Registry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace basReg {

// Creates the key when missing and sets the value as REG_SZ.
std::int32_t WriteString(platform::Registry& registry, platform::RegistryHive hive, const std::string& key,
    const std::string& name, const std::string& text);
std::int32_t DeleteValue(
    platform::Registry& registry, platform::RegistryHive hive, const std::string& key, const std::string& name);
// Only a key without subkeys.
std::int32_t DeleteKey(platform::Registry& registry, platform::RegistryHive hive, const std::string& key);
// Creates the key and every missing key above it; opens it when it exists.
std::int32_t CreateKey(platform::Registry& registry, platform::RegistryHive hive, const std::string& key);
// The text up to its first NUL; empty for a value of another type or one that cannot be read.
std::string ReadString(
    const platform::Registry& registry, platform::RegistryHive hive, const std::string& key, const std::string& name);
// 0 for a value of another type or one that cannot be read.
std::uint32_t ReadDword(
    const platform::Registry& registry, platform::RegistryHive hive, const std::string& key, const std::string& name);
// Creates the key when missing and sets the value as REG_DWORD.
std::int32_t WriteDword(platform::Registry& registry, platform::RegistryHive hive, const std::string& key,
    const std::string& name, std::uint32_t number);
// "HKLM", "HKCU", "HKCR" and "HKU", as written; nothing for any other name.
std::optional<platform::RegistryHive> HiveOfName(const std::string& name);

} // namespace basReg
