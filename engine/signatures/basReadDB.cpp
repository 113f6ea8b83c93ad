// Signature-list loader: the packed list file into the signature list and the
// main window's list and labels.
#include "engine/signatures/basReadDB.h"

#include "engine/files/basFile.h"
#include "engine/signatures/HuffmanCodec.h"
#include "platform/FileHandles.h"
#include "platform/LargeBuffer.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace basReadDB {

namespace {

    // Line 0 is 8 characters, the version, and one closing character.
    constexpr std::size_t VersionPrefix = 8;
    constexpr std::size_t ShortestVersionLine = VersionPrefix + 1;

    struct ParsedLine {
        std::string_view checksum;
        std::string_view name;
    };

    // A signature line: the line feed of the break before it, a non-empty checksum, a
    // colon and a non-empty name that ends at the next colon, if any.
    std::optional<ParsedLine> parseSignatureLine(std::string_view line)
    {
        if (line.empty() || line.front() != '\n')
            return std::nullopt;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 1)
            return std::nullopt;
        std::string_view name = line.substr(colon + 1);
        name = name.substr(0, name.find(':'));
        if (name.empty())
            return std::nullopt;
        return ParsedLine { line.substr(1, colon - 1), name };
    }

    // Leading digits of the text box, as the home page adds them; 0 when there are none.
    std::int64_t countBase(const std::string& text)
    {
        const auto begin = text.data() + std::min(text.find_first_not_of(' '), text.size());
        std::int64_t value = 0;
        std::from_chars(begin, text.data() + text.size(), value);
        return value;
    }

    void showList(const SignatureList& list, SignatureListWindow& window)
    {
        const auto& names = list.SignatureNames();
        // One row text reused for every row, so that its room is allocated once.
        std::string row;
        for (std::size_t i = 1; i < names.size(); ++i) {
            row.assign(names[i]);
            window.addVirusListRow(row);
        }
        window.setLabelCaption(SignatureLabel::lDB, ": " + list.SignatureCount());
        window.setLabelCaption(SignatureLabel::Label2, list.DatabaseVersion());
        window.setLabelCaption(SignatureLabel::Label14, ":" + list.DatabaseVersion());
        const std::string shown = std::to_string(list.count() + countBase(window.countBaseText()));
        window.setLabelCaption(SignatureLabel::Label15, " " + shown);
    }

    void showUnusable(const std::string& path, const std::string& why, SignatureList& list, SignatureListWindow& window,
        std::error_code cause = {})
    {
        list.clear();
        showList(list, window);
        window.reportDamagedList({ path, why, cause, false });
    }

    // Fills the list from the unpacked text that the list holds; returns what was wrong
    // with it, if anything.
    std::string parseList(std::string_view text, SignatureList& list)
    {
        list.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')));
        std::size_t lineEnd = text.find('\r');
        const std::string_view versionLine = text.substr(0, lineEnd);
        std::string problems;
        if (versionLine.size() >= ShortestVersionLine)
            list.setDatabaseVersion(
                std::string(versionLine.substr(VersionPrefix, versionLine.size() - ShortestVersionLine)));
        else
            problems = "its version line is too short";

        std::size_t damaged = 0;
        while (lineEnd != std::string_view::npos) {
            const std::size_t lineStart = lineEnd + 1;
            lineEnd = text.find('\r', lineStart);
            const std::string_view line
                = text.substr(lineStart, lineEnd == std::string_view::npos ? lineEnd : lineEnd - lineStart);
            // A blank line, such as a break after the last entry, holds no signature to lose.
            if (line.empty() || line == "\n")
                continue;
            if (const auto parsed = parseSignatureLine(line))
                list.appendHeld(parsed->checksum, parsed->name);
            else
                ++damaged;
        }
        list.indexAppended();
        if (damaged != 0) {
            if (!problems.empty())
                problems += " and ";
            problems += std::to_string(damaged) + (damaged == 1 ? " line" : " lines") + " could not be read";
        }
        return problems;
    }

} // namespace

void LoadDatabaseBytes(
    std::span<const std::uint8_t> fileBytes, const std::string& path, SignatureList& list, SignatureListWindow& window)
{
    platform::LargeBuffer textMemory;
    const auto room = [&textMemory](std::size_t count) {
        textMemory = platform::LargeBuffer(count);
        return textMemory.data();
    };
    const auto unpacked = HuffmanCodec::unpackInto(fileBytes, room);
    const bool whole = unpacked.status == HuffmanCodec::UnpackStatus::Stored
        || (unpacked.status == HuffmanCodec::UnpackStatus::Decoded
            && unpacked.size == static_cast<std::size_t>(unpacked.declaredLength));
    if (!whole) {
        showUnusable(path, "cannot be unpacked", list, window);
        return;
    }
    list.clear();
    const std::string_view text = list.hold(std::move(textMemory), unpacked.size);
    const std::string problems = parseList(text, list);
    showList(list, window);
    if (!problems.empty())
        window.reportDamagedList({ path, "is damaged: " + problems, {}, true });
}

void LoadDatabase(const std::string& path, SignatureList& list, SignatureListWindow& window)
{
    const std::int32_t handle = basFile::OpenForRead(path);
    if (handle == 0) {
        showUnusable(path, "cannot be opened", list, window, platform::LastOpenError());
        return;
    }
    // A negative size is a file of 2 GiB or more.
    const std::int32_t size = basFile::GetHandleFileSize(handle);
    const bool sizeUsable = size > 0 && size <= MaxListFileSize;
    // Read into memory that is not cleared first: every byte of it is read over.
    platform::LargeBuffer bytes;
    std::size_t got = 0;
    if (sizeUsable) {
        bytes = platform::LargeBuffer(static_cast<std::size_t>(size));
        got = platform::ReadFileHandle(handle, 0, std::span(bytes.data(), bytes.size())).value_or(0);
    }
    basFile::CloseFileHandle(handle);
    if (size == 0)
        showUnusable(path, "is empty", list, window);
    else if (!sizeUsable)
        showUnusable(path, "is too large", list, window);
    else if (got != static_cast<std::size_t>(size))
        showUnusable(path, "cannot be read", list, window);
    else
        LoadDatabaseBytes(std::span(bytes.data(), got), path, list, window);
}

} // namespace basReadDB
