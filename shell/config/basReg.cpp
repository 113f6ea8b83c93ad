// Registry wrapper of the settings.
#include "shell/config/basReg.h"

#include <array>
#include <utility>

namespace basReg {

std::int32_t WriteString(platform::Registry& registry, platform::RegistryHive hive, const std::string& key,
    const std::string& name, const std::string& text)
{
    // The key is created or opened first; if that fails, its code is returned unchanged and no
    // value is written.
    const std::int32_t created = registry.createKey(hive, key);
    return created != platform::RegSuccess ? created : registry.setString(hive, key, name, text);
}

std::int32_t DeleteValue(
    platform::Registry& registry, platform::RegistryHive hive, const std::string& key, const std::string& name)
{
    return registry.deleteValue(hive, key, name);
}

std::int32_t DeleteKey(platform::Registry& registry, platform::RegistryHive hive, const std::string& key)
{
    return registry.deleteKey(hive, key);
}

std::int32_t CreateKey(platform::Registry& registry, platform::RegistryHive hive, const std::string& key)
{
    return registry.createKey(hive, key);
}

std::string ReadString(
    const platform::Registry& registry, platform::RegistryHive hive, const std::string& key, const std::string& name)
{
    platform::RegistryValue value;
    // A missing value, a read error or a type other than REG_SZ all give the empty string.
    if (registry.queryValue(hive, key, name, value) != platform::RegSuccess || value.type != platform::RegSz)
        return {};
    // When the data holds no NUL, find gives npos and the whole text is kept.
    return value.data.substr(0, value.data.find('\0'));
}

std::uint32_t ReadDword(
    const platform::Registry& registry, platform::RegistryHive hive, const std::string& key, const std::string& name)
{
    platform::RegistryValue value;
    // Data shorter than four bytes also gives 0, so a result of 0 cannot tell a stored zero from a
    // failure.
    if (registry.queryValue(hive, key, name, value) != platform::RegSuccess || value.type != platform::RegDword
        || value.data.size() < sizeof(std::uint32_t))
        return 0;
    // Stored little-endian, as the registry keeps it.
    std::uint32_t number = 0;
    // Bytes are folded from the highest index down; data 78 56 34 12 gives 0x12345678.
    for (std::size_t i = sizeof number; i-- > 0;)
        number = (number << 8) | static_cast<unsigned char>(value.data[i]);
    return number;
}

std::int32_t WriteDword(platform::Registry& registry, platform::RegistryHive hive, const std::string& key,
    const std::string& name, std::uint32_t number)
{
    const std::int32_t created = registry.createKey(hive, key);
    // As with strings, a failed key creation is returned and no value is set.
    return created != platform::RegSuccess ? created : registry.setDword(hive, key, name, number);
}

std::optional<platform::RegistryHive> HiveOfName(const std::string& name)
{
    using platform::RegistryHive;
    // Names must match as whole strings and with the same case; "hklm" or "HKEY_LOCAL_MACHINE"
    // gives nullopt.
    static constexpr std::array<std::pair<const char*, RegistryHive>, 4> Hives = { {
        { "HKLM", RegistryHive::LocalMachine },
        { "HKCU", RegistryHive::CurrentUser },
        { "HKCR", RegistryHive::ClassesRoot },
        { "HKU", RegistryHive::Users },
    } };
    for (const auto& [hiveName, hive] : Hives) {
        if (name == hiveName)
            return hive;
    }
    return std::nullopt;
}

} // namespace basReg
