// Script, web-page and autorun heuristics.
#include "engine/heuristics/basScript.h"

#include "engine/drives/basGetPath.h"
#include "engine/files/WorkingFileError.h"
#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "engine/heuristics/basScriptPageBlocks.h"
#include "platform/EventPump.h"
#include "platform/FileHandles.h"
#include "platform/MemoryFile.h"
#include "platform/bytes/AsciiCase.h"
#include "platform/bytes/ByteCount.h"
#include "platform/bytes/ByteSearch.h"
#include "platform/bytes/KeywordSet.h"
#include "platform/shelllink/ShellLink.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string_view>

namespace basScript {

namespace {

    constexpr const char* ScriptExtensions = "VBS BAT INI LNK COM .DB VBE CMD";
    constexpr const char* BatchExtensions = "BAT CMD";
    constexpr const char* WebPageExtensions = ".HTM HTML";

    constexpr std::array<std::string_view, 7> ScriptKeywords = { "WSCRIPT.SCRIPTFULLNAME", "SAD1C",
        "DISABLEREGISTRYTOOLS", "OPTION\\REGEDIT.EXE", "OPTION\\MSCONFIG.EXE", "DISABLETASKMGR", "FORMAT C:\\" };
    constexpr std::array<std::string_view, 5> BatchCommands
        = { "KILL EXPLORER.EXE", "DEL EXPLORER.EXE", "ASSOC .EXE=", "REG ADD", "SCHTASK" };
    constexpr std::array<std::string_view, 5> AutorunKeywords
        = { "vinorika", "wscript", "shell\\open\\command", "shell\\explore\\command", "shellexecute" };

    constexpr const char* EmbeddedScriptName = "tmp.vbs";
    // Pages are read in pieces of this size, so that a page of any size costs little memory.
    constexpr std::int32_t PagePiece = 64 * 1024;

    constexpr std::int32_t AutorunSizeLimit = 61440;

    const std::string MalwareScript = "Malware Script";
    // The name the autorun-reference rule has always reported.
    const std::string MalwareSricpt = "Malware Sricpt";

    bool holds(std::string_view text, std::string_view keyword) { return ByteSearch::Contains(text, keyword); }

    template <std::size_t N> bool holdsAny(std::string_view text, const std::array<std::string_view, N>& keywords)
    {
        return std::any_of(keywords.begin(), keywords.end(), [&](std::string_view k) { return holds(text, k); });
    }

    // The keywords of one check in one set, so the text window is read once for all of them.
    template <std::size_t N>
    ByteSearch::KeywordSet keywordSet(std::vector<std::string> first, const std::array<std::string_view, N>& rest)
    {
        first.insert(first.end(), rest.begin(), rest.end());
        return ByteSearch::KeywordSet(std::move(first));
    }

    constexpr std::uint64_t AutorunWord = 1;
    constexpr std::uint64_t WscriptWord = 2;
    constexpr std::uint64_t StartupFolderWord = 4;
    constexpr std::uint64_t ScriptKeywordWords = ((std::uint64_t { 1 } << ScriptKeywords.size()) - 1) << 3;
    const ByteSearch::KeywordSet& scriptWords()
    {
        static const auto words = keywordSet({ "AUTORUN", "WSCRIPT", "PROGRAMS\\STARTUP\\" }, ScriptKeywords);
        return words;
    }

    const ByteSearch::KeywordSet& batchWords()
    {
        static const auto words = keywordSet({}, BatchCommands);
        return words;
    }

    std::string lastCharacters(const std::string& text, std::size_t count)
    {
        return text.size() <= count ? text : text.substr(text.size() - count);
    }

    // Scripts packed with digits, blanks and punctuation (character codes 32 to 57) are
    // typical of obfuscated droppers. The count runs over this file's own text even when
    // a verdict that runs inside the event pump replaces the shared window meanwhile: the
    // text leaves the shared state for the count and comes back after it, which costs no
    // copy. Nothing reads the shared window before the script check has filled it.
    // Window events get their turn after each block of characters: asking after every
    // character cost more than the count itself.
    bool mostlyDigitsAndPunctuation(ScriptState& state)
    {
        std::string text = std::move(state.ScriptText);
        constexpr std::size_t Block = 4096;
        std::size_t punctuation = 0;
        for (std::size_t at = 0; at < text.size(); at += Block) {
            punctuation += ByteSearch::CountBetween(std::string_view(text).substr(at, Block), 32, 57);
            platform::PumpEvents();
        }
        const bool mostly = punctuation > text.size() - punctuation;
        state.ScriptText = std::move(text);
        return mostly;
    }

    std::int16_t hit(ScriptState& state, const std::string& name)
    {
        state.ScriptVerdict = name;
        return OvTrue;
    }

    // Hands the embedded script to the script check through a script file of its own,
    // which lives in memory: a scan needs no writable folder, and the file goes with the check.
    std::int16_t checkEmbeddedScript(ScriptState& state, std::int16_t isExecutableImage, const std::string& body)
    {
        platform::MemoryFile script(EmbeddedScriptName);
        if (!script.write(body))
            throw WorkingFileError(EmbeddedScriptName, script.error());
        const std::int32_t handle = basFile::OpenForRead(script.path());
        if (handle <= 0)
            throw WorkingFileError(script.name(), platform::LastOpenError());
        const std::int16_t result
            = CheckScript(state, isExecutableImage, script.name(), handle, basFile::GetHandleFileSize(handle));
        basFile::CloseFileHandle(handle);
        return result;
    }

    // Splits text the way the runtime's item input reads it: items end at a comma or a
    // line end, leading blanks are skipped, a quoted item loses its quotes.
    std::string joinTextItems(std::string_view text)
    {
        std::string joined;
        std::size_t at = 0;
        const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
        while (at < text.size()) {
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
                ++at;
            std::size_t end;
            if (at < text.size() && text[at] == '"') {
                end = text.find('"', at + 1);
                if (end == std::string_view::npos)
                    end = text.size();
                joined.append(text.substr(at + 1, end - at - 1));
                at = std::min(end + 1, text.size());
                while (at < text.size() && text[at] != ',' && !isLineEnd(text[at]))
                    ++at;
            } else {
                end = at;
                while (end < text.size() && text[end] != ',' && !isLineEnd(text[end]))
                    ++end;
                std::string_view item = text.substr(at, end - at);
                while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
                    item.remove_suffix(1);
                joined.append(item);
                at = end;
            }
            // One separator ends the item; a CR LF pair counts as one line end.
            if (at < text.size() && text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
                at += 2;
            else if (at < text.size())
                ++at;
        }
        return joined;
    }

} // namespace

std::string ReadTextWindow(std::int32_t handle, std::int32_t size)
{
    ScratchBytes head;
    ScratchBytes tail;
    if (size <= TextWindowWhole) {
        basFile::ReadBytes(handle, 1, size, head);
    } else {
        basFile::ReadBytes(handle, 1, TextWindowHalf, head);
        basFile::ReadBytes(handle, size - TextWindowHalf + 1, TextWindowHalf, tail);
    }
    // Each part is upper-cased where it was read and goes into the text a run between NULs
    // at a time, most windows being one run: the halves are not joined in a buffer first,
    // and the text is not sized ahead, which would clear it in a pass of its own.
    std::string text;
    text.reserve(head.size() + tail.size());
    for (ScratchBytes* bytes : { &head, &tail }) {
        std::ranges::transform(*bytes, bytes->begin(),
            [](std::uint8_t byte) { return static_cast<std::uint8_t>(AsciiCase::Upper(static_cast<char>(byte))); });
        for (std::span<const std::uint8_t> rest(*bytes); !rest.empty();) {
            const auto* nul = static_cast<const std::uint8_t*>(std::memchr(rest.data(), 0, rest.size()));
            const std::size_t run = nul ? static_cast<std::size_t>(nul - rest.data()) : rest.size();
            text.append(reinterpret_cast<const char*>(rest.data()), run);
            rest = rest.subspan(nul ? run + 1 : run);
        }
    }
    return text;
}

std::int16_t CheckScript(
    ScriptState& state, std::int16_t isExecutableImage, const std::string& path, std::int32_t handle, std::int32_t size)
{
    if (basFile::MatchExtension(path, ScriptExtensions) == OvFalse)
        return OvFalse;
    state.ScriptText = ReadTextWindow(handle, size);
    const std::string& text = state.ScriptText;

    const std::uint64_t found = scriptWords().FoundIn(text);
    if (((found & AutorunWord) && (found & WscriptWord)) || (found & ScriptKeywordWords))
        return hit(state, MalwareScript);
    if ((found & StartupFolderWord) || CheckBatchCommands(state, isExecutableImage, path) == OvTrue)
        return hit(state, MalwareScript);
    if (CheckAutorunReference(state, path) == OvTrue)
        return hit(state, MalwareSricpt);
    if (CheckThumbsDb(state, path) == OvTrue)
        return hit(state, MalwareScript);
    if (AsciiCase::Upper(lastCharacters(path, 4)) == ".VBS" && mostlyDigitsAndPunctuation(state))
        return hit(state, MalwareScript);
    return OvFalse;
}

std::int16_t CheckBatchCommands(const ScriptState& state, std::int16_t isExecutableImage, const std::string& path)
{
    if (isExecutableImage == OvTrue)
        return OvFalse;
    return basFile::MatchExtension(path, BatchExtensions) == OvTrue && batchWords().FoundIn(state.ScriptText) != 0
        ? OvTrue
        : OvFalse;
}

std::int16_t CheckThumbsDb(const ScriptState& state, const std::string& path)
{
    // The extension first: it is tested in place, the name only on a copy.
    const bool thumbnailCache
        = basFile::MatchExtension(path, ".DB") == OvTrue && holds(AsciiCase::Upper(basFile::FileNameOf(path)), "THUMB");
    return thumbnailCache && (holds(state.ScriptText, "WSCRIPT") || holds(state.ScriptText, "AUTORUN")) ? OvTrue
                                                                                                        : OvFalse;
}

// A script that names its own path while the drive root carries an autorun file is
// the usual way a removable-drive worm starts itself.
std::int16_t CheckAutorunReference(const ScriptState& state, const std::string& path)
{
    const std::string root = path.substr(0, 3);
    const std::string rest = AsciiCase::Upper(path.size() > 3 ? path.substr(3) : std::string());
    // The text is tested first: it rarely names the script, and the drive root is a disk access.
    return holds(state.ScriptText, rest) && basFile::FileExists(root + "Autorun.Inf") == OvTrue ? OvTrue : OvFalse;
}

std::int16_t CheckHtml(
    ScriptState& state, std::int16_t isExecutableImage, const std::string& path, std::int32_t handle, std::int32_t size)
{
    if (basFile::MatchExtension4(path, WebPageExtensions) == OvFalse)
        return OvFalse;
    if (size <= 0 || size > basFile::MaxTextFileBytes)
        return OvFalse;
    PageBlockFinder finder;
    ScratchBytes piece;
    for (std::int32_t at = 0; at < size && !finder.settled(); at += PagePiece) {
        const std::int32_t length = std::min(PagePiece, size - at);
        basFile::ReadBytes(handle, at + 1, length, piece);
        finder.feed(std::string_view(reinterpret_cast<const char*>(piece.data()), piece.size()));
        // A page that a read breaks off is judged on what was read.
        if (piece.size() != static_cast<std::size_t>(length))
            break;
    }
    finder.finish();
    // The script file holds the block's text window only, which the script check reads
    // exactly as it would read the whole block.
    if (const auto script = finder.scriptWindow();
        script && checkEmbeddedScript(state, isExecutableImage, *script) == OvTrue)
        return OvTrue;
    return finder.mailOpenerFound() ? OvTrue : OvFalse;
}

std::int16_t CheckAutorunInf(
    std::int16_t isExecutableImage, const std::string& path, std::int32_t handle, std::int32_t size)
{
    // The file name is a part of the path: a path without the word anywhere, the usual
    // case, settles the test without cutting the name out and lower-casing it.
    if (size > AutorunSizeLimit || isExecutableImage == OvTrue || !AsciiCase::ContainsFolded(path, "autorun")
        || !holds(AsciiCase::Lower(basGetPath::GetPathPart(path, 1)), "autorun"))
        return OvFalse;
    return holdsAny(AsciiCase::Lower(basFile::ReadHandleAsText(handle)), AutorunKeywords) ? OvTrue : OvFalse;
}

std::int16_t CheckEicar(const ScriptState& state, const std::string& path)
{
    return basFile::MatchExtension(path, "COM") == OvTrue && holds(state.ScriptText, "EICAR") ? OvTrue : OvFalse;
}

std::string ShortcutTargetOf(const std::string& path)
{
    const std::string bytes = basFile::ReadFileAsText(path);
    const auto link
        = platform::ParseShellLink(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    return link ? link->TargetPath : std::string();
}

std::string ReadTextItems(const std::string& path)
{
    const std::string joined = joinTextItems(basFile::ReadFileAsText(path));
    return joined.size() > 2 ? joined.substr(2) : std::string();
}

} // namespace basScript
