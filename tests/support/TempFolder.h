#pragma once
// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes away.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ovtest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Writes a file below the folder (parent folders are made) and returns its path.
    std::filesystem::path write(const std::string& relative, std::string_view bytes) const;
    std::filesystem::path write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
    std::filesystem::path makeFolder(const std::string& relative) const;

private:
    std::filesystem::path m_path;
};

// A file's whole content; empty for a file that cannot be read.
std::string ReadAll(const std::filesystem::path& path);

} // namespace ovtest
