#pragma once
// Script, web-page and autorun heuristics: keyword rules over a text window of the
// file, its name and extension, and the share of digits and punctuation in scripts.
// Each check answers -1 for a detection, 0 otherwise.
#include "engine/heuristics/ScriptState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace basScript {

// isExecutableImage is the header test's flag for the file being judged.
std::int16_t CheckScript(ScriptState& state, std::int16_t isExecutableImage, const std::string& path,
    std::int32_t handle, std::int32_t size);
std::int16_t CheckBatchCommands(const ScriptState& state, std::int16_t isExecutableImage, const std::string& path);
std::int16_t CheckThumbsDb(const ScriptState& state, const std::string& path);
std::int16_t CheckAutorunReference(const ScriptState& state, const std::string& path);

// The page is read through the caller's open handle; its embedded script goes to the
// script check through a working file. Throws WorkingFileError when that file cannot be
// written or read back.
std::int16_t CheckHtml(
    ScriptState& state, std::int16_t isExecutableImage, const std::string& path, std::int32_t handle, std::int32_t size);
// The file is read through the caller's open handle; path gives only its name.
std::int16_t CheckAutorunInf(
    std::int16_t isExecutableImage, const std::string& path, std::int32_t handle, std::int32_t size);

std::int16_t CheckEicar(const ScriptState& state, const std::string& path);
// The target path of a shortcut file; empty when it cannot be read.
std::string ShortcutTargetOf(const std::string& path);
// The file's comma- and line-separated items joined, from the third character on.
std::string ReadTextItems(const std::string& path);

// The whole file when it has at most 9,000 bytes, else its first and last 4,500
// bytes; NUL characters removed, upper-cased. Read through the caller's open handle.
std::string ReadTextWindow(std::int32_t handle, std::int32_t size);
// The text of the page's first embedded script block: between the first opening
// marker and the closing marker after it, or to the page's end when none follows;
// nothing when the page holds no opening marker. The page is upper-cased already.
std::optional<std::string> EmbeddedScriptOf(const std::string& page);

} // namespace basScript
