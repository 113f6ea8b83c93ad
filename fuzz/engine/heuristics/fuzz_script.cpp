// Fuzz target: the script, web-page and autorun checks over one file of any content.
// The first byte picks the file's name, so each check sees the files it accepts.
#include "engine/files/basFile.h"
#include "engine/heuristics/basScript.h"
#include "engine/scan/ScanState.h"
#include "platform/Drives.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::array<const char*, 6> Names = { "a.vbs", "a.bat", "Thumbs.db", "page.htm", "autorun.inf", "items.txt" };

// A private drive C: holding the program folder's "tmp" and a home folder for the
// temporary writes, made at the first input and removed when the run ends.
class Sandbox {
public:
    Sandbox()
        : m_root(std::filesystem::temp_directory_path() / ("orvalis-fuzz-script-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_root / "Orvalis" / "tmp");
        std::filesystem::create_directories(m_root / "home");
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        platform::DriveTable::setCurrent(platform::DriveTable::fromText("C: " + m_root.string() + " fixed\n"));
    }
    ~Sandbox()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

const std::filesystem::path& sandbox()
{
    static const Sandbox instance;
    return instance.root();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string name = Names[data[0] % Names.size()];
    {
        std::ofstream out(sandbox() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const std::string path = "C:\\" + name;
    ScriptState state;
    const std::int32_t handle = basFile::OpenForRead(path);
    const std::int32_t length = basFile::GetHandleFileSize(handle);
    basScript::CheckScript(state, OvFalse, path, handle, length);
    basScript::CheckHtml(state, OvFalse, "C:\\Orvalis", path, handle, length);
    basScript::CheckAutorunInf(OvFalse, path, length);
    basScript::ReadTextItems(path);
    basFile::CloseFileHandle(handle);
    return 0;
}
