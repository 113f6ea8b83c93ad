#pragma once
// One registry hive held in memory, read from and written to its text file.
#include "platform/registry/Registry.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HiveKey {
    std::string path; // as spelled when created
    // Keyed by the case-folded value name; holds the spelling and the value.
    std::map<std::string, std::pair<std::string, RegistryValue>> values;
};

// Keys by case-folded path. The hive itself (path "") is always present.
struct HiveFile {
    std::map<std::string, HiveKey> keys;

    // Keys that cannot be read back (malformed lines) are skipped; a missing file is an empty hive.
    static HiveFile load(const std::filesystem::path& file);
    // Replaces the file as a whole, so a reader never sees half a hive.
    [[nodiscard]] bool save(const std::filesystem::path& file) const;

    // Parses the text of a hive file; never fails, whatever the bytes.
    static HiveFile parse(std::string_view text);
    std::string format() const;
};

std::string FoldCase(std::string_view text);

} // namespace platform
