#pragma once
// Registry: a file-backed stand-in for the system registry, with the hives HKLM, HKCU,
// HKCR and HKU kept as one file each and the results of the ANSI registry calls.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

enum class RegistryHive { LocalMachine, CurrentUser, ClassesRoot, Users };

// Results as the registry calls return them.
constexpr std::int32_t RegSuccess = 0;
constexpr std::int32_t RegFileNotFound = 2;
constexpr std::int32_t RegAccessDenied = 5;
constexpr std::int32_t RegInvalidParameter = 87;

// Value types.
constexpr std::uint32_t RegSz = 1;
constexpr std::uint32_t RegExpandSz = 2;
constexpr std::uint32_t RegBinary = 3;
constexpr std::uint32_t RegDword = 4;

struct RegistryValue {
    std::uint32_t type = 0;
    std::string data; // raw bytes as stored; a REG_SZ holds its terminating NUL
};

// Key paths are relative to a hive, parts separated by "\"; the empty path is the
// hive itself. Key and value names compare without regard to ASCII case and keep
// the spelling they were created with. Every call reads the hive's file and every
// change writes it back at once, so several programs may share one store.
class Registry {
public:
    explicit Registry(std::filesystem::path folder);

    // The store of the current user: "Orvalis/registry" in the user's configuration folder.
    static Registry userStore();

    // Creates the key and every missing key above it (opening it when it exists).
    [[nodiscard]] std::int32_t createKey(RegistryHive hive, const std::string& key);
    bool keyExists(RegistryHive hive, const std::string& key) const;
    // The key must exist.
    [[nodiscard]] std::int32_t setValue(RegistryHive hive, const std::string& key, const std::string& name, std::uint32_t type,
        const std::string& data);
    [[nodiscard]] std::int32_t setString(RegistryHive hive, const std::string& key, const std::string& name, const std::string& text);
    [[nodiscard]] std::int32_t setDword(RegistryHive hive, const std::string& key, const std::string& name, std::uint32_t number);
    std::int32_t queryValue(
        RegistryHive hive, const std::string& key, const std::string& name, RegistryValue& value) const;
    [[nodiscard]] std::int32_t deleteValue(RegistryHive hive, const std::string& key, const std::string& name);
    // Only a key without subkeys can be deleted; the hive itself cannot.
    [[nodiscard]] std::int32_t deleteKey(RegistryHive hive, const std::string& key);

    std::filesystem::path hiveFile(RegistryHive hive) const;

private:
    std::filesystem::path m_folder;
};

} // namespace platform
