// Registry wrapper of the settings.
#include "shell/config/basReg.h"

namespace basReg {

std::int32_t WriteString(platform::Registry& registry, platform::RegistryHive hive, const std::string& key,
    const std::string& name, const std::string& text)
{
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

} // namespace basReg
