#pragma once
// The checksum signature list in memory: checksum texts and detection names with
// 1-based indices, and a hash index that finds the first entry of a checksum.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SignatureList {
public:
    SignatureList();

    void clear();
    void add(std::string checksum, std::string name);
    void setDatabaseVersion(std::string version) { m_version = std::move(version); }

    // Entry 0 of both arrays is empty; entries 1 to count() come from the list's lines.
    const std::vector<std::string>& SignatureChecksums() const { return m_checksums; }
    const std::vector<std::string>& SignatureNames() const { return m_names; }
    std::int32_t count() const { return static_cast<std::int32_t>(m_checksums.size() - 1); }
    std::string SignatureCount() const { return std::to_string(count()); }
    const std::string& DatabaseVersion() const { return m_version; }

    // The index of the first entry whose checksum equals the text exactly (letter
    // case counts), or 0 when none does.
    std::int32_t find(std::string_view checksum) const;
    // The detection name of that entry, or the empty text.
    const std::string& nameOf(std::string_view checksum) const;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
    };

    std::vector<std::string> m_checksums;
    std::vector<std::string> m_names;
    std::string m_version;
    std::unordered_map<std::string, std::int32_t, TextHash, std::equal_to<>> m_index;
};
