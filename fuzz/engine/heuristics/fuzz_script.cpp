// Fuzz target: the script, web-page and autorun checks over one file of any content.
// The first byte picks the file's name, so each check sees the files it accepts.
#include "engine/files/basFile.h"
#include "engine/heuristics/basScript.h"
#include "engine/flags/OvFlags.h"
#include "fuzz/FuzzDrive.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::array<const char*, 6> Names = { "a.vbs", "a.bat", "Thumbs.db", "page.htm", "autorun.inf", "items.txt" };

const std::filesystem::path& sandbox()
{
    static const FuzzDrive drive("script");
    return drive.root();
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
    basScript::CheckHtml(state, OvFalse, path, handle, length);
    basScript::CheckAutorunInf(OvFalse, path, handle, length);
    basScript::ReadTextItems(path);
    basFile::CloseFileHandle(handle);
    return 0;
}
