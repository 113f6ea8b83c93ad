#pragma once
// Script, web-page and autorun heuristics: keyword rules over a text window of the
// file, its name and extension, and the share of digits and punctuation in scripts.
// Each check answers -1 for a detection, 0 otherwise.
#include "engine/heuristics/ScriptState.h"

#include <cstdint>
#include <string>

namespace basScript {

// isExecutableImage is the header test's flag for the file being judged.
std::int16_t CheckScript(ScriptState& state, std::int16_t isExecutableImage, const std::string& path,
    std::int32_t handle, std::int32_t size);
std::int16_t CheckBatchCommands(const ScriptState& state, std::int16_t isExecutableImage, const std::string& path);
std::int16_t CheckThumbsDb(const ScriptState& state, const std::string& path);
std::int16_t CheckAutorunReference(const ScriptState& state, const std::string& path);

// The page is read through the caller's open handle, in pieces; the text of its first
// embedded script block goes to the script check through a working file. Throws
// WorkingFileError when that file cannot be written or read back.
std::int16_t CheckHtml(ScriptState& state, std::int16_t isExecutableImage, const std::string& path, std::int32_t handle,
    std::int32_t size);
// The file is read through the caller's open handle; path gives only its name.
std::int16_t CheckAutorunInf(
    std::int16_t isExecutableImage, const std::string& path, std::int32_t handle, std::int32_t size);

std::int16_t CheckEicar(const ScriptState& state, const std::string& path);
// The target path of a shortcut file; empty when it cannot be read.
std::string ShortcutTargetOf(const std::string& path);
// The file's comma- and line-separated items joined, from the third character on.
std::string ReadTextItems(const std::string& path);

// The script check's text window of a file: the whole file when it has at most
// TextWindowWhole bytes, else its first and last TextWindowHalf bytes; NUL characters
// removed, upper-cased. Read through the caller's open handle.
inline constexpr std::int32_t TextWindowWhole = 9000;
inline constexpr std::int32_t TextWindowHalf = 4500;
std::string ReadTextWindow(std::int32_t handle, std::int32_t size);

} // namespace basScript
