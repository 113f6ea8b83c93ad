// Executable-image check: section walk, entry-point signatures and fixed-offset windows.
#include "engine/pe/basVirus.h"

#include "engine/files/CaughtFailure.h"
#include "engine/files/HexText.h"
#include "engine/pe/EntryPointPrefilter.h"

#include "engine/pe/HandleImageBytes.h"
#include "engine/pe/LastSectionRules.h"
#include "engine/pe/LittleEndian.h"
#include "engine/pe/PeHeaders.h"
#include "engine/pe/basPEHeaderHeur.h"
#include "platform/bytes/ByteSearch.h"

#include <cmath>
#include <exception>
#include <vector>

namespace basVirus {

namespace {

    // Rows by the way the matcher consults them.
    constexpr std::size_t PrefixRow = 0;
    // Rows 1 to 8, both ends included, are wildcard rows searched for anywhere in the entry text.
    // A row's index alone decides which of the three ways MatchEntryPoint tries it.
    constexpr std::size_t FirstWholeTextRow = 1;
    constexpr std::size_t LastWholeTextRow = 8;
    constexpr std::size_t FirstLeadRow = 9;
    constexpr std::size_t LastLeadRow = 10;
    // Rows 11 to 15 are tested as plain substrings, so an XX in them would only match itself. None
    // of the rows InitSignatures puts there holds one.
    constexpr std::size_t FirstSubstringRow = 11;
    constexpr std::size_t LastSubstringRow = 15;
    // Rows 9 and 10 must lie inside this many leading characters of the text.
    constexpr std::size_t LeadLength = 30;
    // With 100, a row passes only when every element scores. A row of 8 elements with one mismatch
    // scores 7/8 = 87.5, rounds to 88 and fails.
    constexpr std::int32_t FullMatch = 100;

    // Names holding this are only believed for files inside the size window.
    constexpr const char* SizeWindowMark = "ficker";
    // The window includes both ends. A name holding the mark, such as "Conficker" or
    // "Conficker.G", is dropped for a file of 150,000 or 200,000 bytes and kept for one of 150,001
    // to 199,999; the later checks then run as if nothing had matched.
    constexpr std::int32_t SizeWindowLow = 150'001;
    constexpr std::int32_t SizeWindowHigh = 199'999;

    // The elements between commas; an empty text has none.
    std::vector<std::string> Elements(const std::string& text)
    {
        std::vector<std::string> elements;
        if (text.empty())
            return elements;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = text.find(',', start);
            // With no comma left, comma is npos, comma - start wraps to a huge count, and substr
            // clamps it to the rest of the text. A leading comma gives an empty first element:
            // ",60,E8" gives "", "60" and "E8".
            elements.push_back(text.substr(start, comma - start));
            if (comma == std::string::npos)
                return elements;
            start = comma + 1;
        }
    }

    // Start and Length go unchanged to ImageBytes::Read, and finding any one of Strings in what
    // comes back yields Name.
    struct FixedOffsetStep {
        std::int32_t Start;
        std::int32_t Length;
        std::vector<std::vector<std::uint8_t>> Strings;
        const char* Name;
    };

    // The steps are tried in order and the first hit wins. Only adjacent steps with equal Start
    // and Length share one read, as the run at 176/200 does.
    const std::vector<FixedOffsetStep>& FixedOffsetSteps()
    {
        static const std::vector<FixedOffsetStep> steps {
            { 1, 70, { { 0xA8, 0xB6, 0xC1, 0x58 } }, "Win32/Alman.B" },
            { 70, 176,
                { { 0x0B, 0x44, 0x92, 0x52, 0x69, 0x63, 0x68, 0x5F, 0x0B, 0x44 },
                    { 0x0C, 0x44, 0x92, 0x52, 0x69, 0x63, 0x68, 0xDF, 0x0C, 0x44, 0x92 } },
                "Win32/Oliga" },
            { 176, 208, { { 0x0C, 0x28, 0xDA, 0x49 } }, "Win32/Sysyer" },
            { 496, 540, { { 0xE0, 0x68, 0x74, 0x6E, 0x72, 0x6E, 0x6F, 0x67 } }, "Win32/Vitro" },
            { 176, 200,
                { { 0xD2, 0x1D, 0x40, 0xD2, 0xE6, 0xBF, 0x5C, 0xD2, 0x52, 0x69, 0x63, 0x68, 0xE7, 0xBF, 0x5C, 0xD2 } },
                "Win32/Ramnit.L" },
            { 176, 200,
                { { 0xAF, 0x45, 0x49, 0x35, 0x10, 0x9C, 0x82, 0xDE, 0x18, 0x04, 0x0F, 0xF9, 0x12, 0x57, 0xE7, 0x91,
                    0xCF, 0x08 } },
                "Win32/Alman.L" },
            { 176, 200,
                { { 0xB5, 0xED, 0xA7, 0xB6, 0xFD, 0x14, 0xDA, 0xFF, 0xD7, 0xD0, 0xFE, 0xFF, 0xFF, 0xB7, 0x68, 0xFE,
                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0xA1, 0xF9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                    0xFF, 0xFF, 0xFF, 0xFF } },
                "Almanhe.C" },
            { 176, 200, { { 0xEC, 0x21, 0xEA, 0x3A, 0x69, 0xD2 } }, "Win32/Ramnit.Shortcut" },
            { 176, 200, { { 0xAE, 0xAE, 0x23, 0xC1, 0xF3, 0xE0 } }, "Win32/Ramnit.G.Dll" },
            { 176, 200, { { 0xD1, 0x7F, 0xDC, 0x49 } }, "Win32/Vitro.C" },
            { 176, 200, { { 0x48, 0xF3, 0xAB, 0xC3, 0x68, 0xF4 } }, "Virut-CE" },
        };
        return steps;
    }

    // Reads the header just past headerOffset and turns readLength bytes at the entry point into
    // hex text. It also records the last two sections in state, then tries four checks in turn and
    // returns the first non-empty name.
    std::string WalkAndCheck(PeState& state, const ImageBytes& file, std::int32_t readLength, std::int32_t headerOffset)
    {
        using namespace PeHeaders;
        const std::int64_t offset = headerOffset;
        const ByteBuffer header = file.ReadAt(offset + 1, ImageHeaderSize);
        if (header.size() != static_cast<std::size_t>(ImageHeaderSize))
            return {};
        // The count is read as 16 bits and cast to signed, so 0x8000 and above become negative.
        // Those, a zero count and a missing field (read as 0) all end the check.
        const auto count = static_cast<std::int16_t>(LittleEndian::U16(header, NumberOfSectionsField).value_or(0));
        const std::uint32_t entryPoint = LittleEndian::U32(header, EntryPointField).value_or(0);
        if (count <= 0)
            return {};
        const auto sections = ReadSectionTable(file, offset + ImageHeaderSize, count);
        if (!sections)
            return {};

        SectionValues& values = state.Sections;
        values.SectionCount.assign(1, '0');
        std::string entryText;
        for (std::size_t i = 0; i < sections->size(); ++i) {
            const SectionHeader& section = (*sections)[i];
            values.SectionCount = std::to_string(i + 1);
            const std::int64_t start = section.VirtualAddress;
            // The sum is taken in 64 bits so it cannot wrap. With VirtualAddress 0x1000 and
            // VirtualSize 0x2000, an entry point of 0x1500 lies inside and is read from
            // PointerToRawData + 0x500. If no section holds it, entryText stays empty; if several
            // do, the last one wins.
            if (entryPoint >= start && entryPoint < start + section.VirtualSize) {
                const ByteBuffer bytes
                    = file.ReadAt(std::int64_t { section.PointerToRawData } + (entryPoint - start) + 1, readLength);
                // An unreadable entry point ends the whole check, so the section and fixed-offset
                // rules are skipped too.
                if (bytes.empty())
                    return {};
                entryText = BytesToHexText(bytes);
            }
            // Only the last two sections are kept; with a single section, only the Last fields are
            // written.
            if (i + 1 == sections->size()) {
                values.LastSectionName = section.Name;
                values.LastSectionChars = HexText(section.Characteristics);
            } else if (i + 2 == sections->size()) {
                values.PrevSectionName = section.Name;
                values.PrevSectionChars = HexText(section.Characteristics);
            }
        }

        std::string name = MatchEntryPoint(state, entryText);
        const std::int32_t size = file.Size();
        if (Contains(SizeWindowMark, name) && (size < SizeWindowLow || size > SizeWindowHigh))
            name.clear();
        if (name.empty())
            name = basPEHeaderHeur::CheckLastSection(values, values.LastSectionChars, values.LastSectionName);
        if (name.empty())
            name = CheckFixedOffsets(file);
        if (name.empty())
            name = LastSectionRules::Check(file, entryText, sections->back());
        return name;
    }

} // namespace

// Fills the table by index, so a row's position decides how it is tried. Row text follows
// BytesToHexText: a comma before each byte and no leading zero, with XX for any byte. A leading
// comma gives the row the same empty first element that the text has.
void InitSignatures(EntryPointTable& table)
{
    static constexpr std::array<std::pair<const char*, const char*>, EntryPointRowCount> rows { {
        { ",53,83,EC,44,B8,23,10,40,0,B9,0,0,0,0", "Win32/Mabezat.A" },
        { "60,E8,XX,XX,XX,XX,33,C9,8B,2C,24,90,81,XX,XX,XX,XX,XX,81", "Win32/Sality.A" },
        { "60,E8,E6,19,0,0,8B,XX,XX,XX,E8,XX,XX,XX,XX,61,68", "Chirb@mm" },
        { "52,60,B9,XX,XX,XX,XX,E8,0,0,0,0,5F,4F,66", "Win32/Gaelicum.A" },
        { "53,60,83,XX,XX,54,5B,53,E8,XX,XX,XX,XX,33,XX,E8", "Win32/Downloader.NAE" },
        { ",55,8B,EC,6A,FF,68,XX,40,40,0,68,XX,XX,40,0,64,A1,0,0,0,0,50,64,89,25,0,0,0,0,83,EC,58,53,56,57,89,65,E8,FF,"
          "15",
            "Lyzapo" },
        { ",55,8B,EC,53,8B,5D,8,56,8B,75,C,57,8B,7D,10,85,F6,75,9,83,3D,XX,XX,1,10,0,EB,26,83,FE,1,74,5,83,FE,2,75,22,"
          "A1,XX",
            "Conficker" },
        { "60,E8,XX,0,0,0,8D,BD,0,10,40,0,68,XX,XX", "Win32/Sality" },
        { "55,8B,EC,83,EC,XX,81,65,XX,0,0,0,0", "Win32/WaterMark" },
        { "BB,XX,XX,XX,XX,93,E9", "Win32/Mabezat" },
        { "60,E8,XX,XX,XX,XX,61,E9", "Win32/Expiro" },
        { ",60,E8,0,0,0,0,5D,8B,C5,81,ED,A8,A6,1,20,2B,85,F,AE,1,20,89,85,B,AE,1,20,B0,0,86,85,40,B0,1,20,3C,1,F,85,BC",
            "Win32/RamNit" },
        { ",E9,25,E4,FF,FF,0,0,0,2A,EB,45,7E,1E,9C,E,0,0,0,0,0,0,0,0,0,3E,9C,E,0,2E,9C,E,0,26,9C,E", "RontokBro" },
        { ",80,7C,24,8,1,F,85,C2,1,0,0,60,BE,0,60,0,10,8D,BE,0,B0,FF,FF", "Conficker.G" },
        { ",68,34,C4,40,0,E8,F0,FF,FF,FF,0,0,0,0,0,0,30,0,0,0,38,0,0,0,0,0,0,0,96,A2,51,D0,75,75,D2,11,82,60,44,45",
            "AMG" },
        { ",55,8B,EC,53,8B,5D,8,56,8B,75,C,57,8B,7D,10,85,F6,75,9,83,3D,54,8,1,10,0,EB,26,83,FE,1,74,5,83,FE,2,75,22,"
          "A1,68",
            "Fanny" },
        { ",60,E8,59,0,0,0,90,90,5A,9B,DB,E3,8D,BD,0,10,40,0,68,F2,19,0,0,3,3C,24,8B,F7,68,31,10,40,0,55,DB,4,24,DB,44,"
          "24",
            "Sality" },
        { ",60,E8,XX,0,0,0,8D,BD,0,10,40,0,68,XX,XX", "Sality" },
    } };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table.EntryPointSignatures[i] = rows[i].first;
        table.EntryPointSignatureNames[i] = rows[i].second;
    }
}

std::string CheckPEFile(PeState& state, std::int32_t handle, std::int32_t readLength, std::int32_t headerOffset)
{
    return CheckPEFile(state, HandleImageBytes(handle), readLength, headerOffset);
}

std::string CheckPEFile(PeState& state, const ImageBytes& file, std::int32_t readLength, std::int32_t headerOffset)
{
    // A file the check cannot get through (memory for a large section included) is clean to
    // it; what stopped it is told.
    try {
        return WalkAndCheck(state, file, readLength, headerOffset);
    } catch (const std::exception&) {
        ReportCaught("checking a program's sections");
        return {};
    }
}

// Row 0 is tested as a literal prefix. The other rows go through anchors cached in the state and
// rebuilt when they were made for another table; their bitmask skips scoring for rows that cannot
// match. Within each group, the lower row wins.
std::string MatchEntryPoint(PeState& state, const std::string& text)
{
    const EntryPointTable& table = state.Signatures;
    const auto& rows = table.EntryPointSignatures;
    const auto& names = table.EntryPointSignatureNames;
    // This is a plain starts_with, so row 0 must begin the text exactly, leading comma included.
    if (text.starts_with(rows[PrefixRow]))
        return "PW:" + names[PrefixRow];
    auto& anchors = state.SignatureAnchors;
    if (!anchors || !anchors->madeFor(table))
        anchors.emplace(table);
    const std::uint64_t candidates = anchors->candidates(text);
    // Bit n stands for row n, so only rows below 64 can be gated. Row 3 is tried when (candidates
    // >> 3) & 1 is set.
    const auto mayMatch = [candidates](std::size_t row) { return (candidates >> row) & 1; };
    for (std::size_t row = FirstWholeTextRow; row <= LastWholeTextRow; ++row) {
        if (mayMatch(row) && FindWildcardMatch(text, rows[row], FullMatch) > 0)
            return names[row];
    }
    // A text shorter than 30 characters is used whole. Row 10 is 23 characters long, so an anchor
    // found at position 8 leaves 22 characters. Its last element then reads "E" rather than "E9",
    // and the score of 7/8 fails.
    const std::string_view lead = std::string_view(text).substr(0, LeadLength);
    for (std::size_t row = FirstLeadRow; row <= LastLeadRow; ++row) {
        if (mayMatch(row) && FindWildcardMatch(lead, rows[row], FullMatch) > 0)
            return names[row];
    }
    for (std::size_t row = FirstSubstringRow; row <= LastSubstringRow; ++row) {
        // Contains takes the text to find first, so this asks whether the row occurs in the text.
        if (mayMatch(row) && Contains(rows[row], text))
            return names[row];
    }
    return {};
}

// Each hit of the anchor is scored over a slice as long as the row. The result is the hit's
// position plus one, so 0 stays free for no match. A row without XX is its own anchor, and its
// first find scores 100.
std::int32_t FindWildcardMatch(std::string_view text, const std::string& row, std::int32_t threshold)
{
    const std::string_view anchor = PatternAnchor(row);
    // Each round drops at least three characters, so the search ends. Scores look at
    // no more of the text than the row's length.
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t found = rest.find(anchor);
        if (found == std::string_view::npos)
            return 0;
        if (MatchPercent(row, std::string(rest.substr(found, row.size()))) >= threshold)
            return static_cast<std::int32_t>(found + 1);
        rest.remove_prefix(std::min(found + 3, rest.size()));
    }
    return 0;
}

// Without XX, find gives npos and substr keeps the whole row; "BB,XX,93" gives "BB,".
std::string_view PatternAnchor(std::string_view row) { return row.substr(0, row.find("XX")); }

// The score counts the row's XX elements plus those equal to the text's, over the number of row
// elements. Row "60,E8,XX,0" against text "60,E8,12,5" scores 3 of 4, which is 75.
std::int32_t MatchPercent(const std::string& row, const std::string& text)
{
    // The row's length is held in a byte: a longer row cannot be scored.
    if (row.empty() || row.size() > 255)
        return 0;
    const std::vector<std::string> rowElements = Elements(row);
    // The text is cut to the row's length, so extra text adds nothing; fewer elements than the row
    // scores 0.
    const std::vector<std::string> headElements = Elements(text.substr(0, row.size()));
    if (headElements.size() < rowElements.size())
        return 0;
    int score = 0;
    for (std::size_t i = 0; i < rowElements.size(); ++i) {
        if (headElements[i] == rowElements[i])
            ++score;
        if (rowElements[i] == "XX")
            ++score;
    }
    // Nearest integer, halves to the even neighbour.
    return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(score) / rowElements.size() * 100.0));
}

// The buffer is sized for three characters per byte and trimmed to what WriteHexText reports.
// Bytes 0x60 and 0x0A give ",60,A", five of six characters; no bytes give an empty text.
std::string BytesToHexText(std::span<const std::uint8_t> bytes)
{
    // Written in place: at most a comma and two digits per byte.
    std::string text(bytes.size() * 3, '\0');
    std::size_t length = 0;
    for (const std::uint8_t byte : bytes) {
        text[length++] = ',';
        length += WriteHexText(text.data() + length, byte);
    }
    text.resize(length);
    return text;
}

std::string CheckFixedOffsets(std::int32_t handle) { return CheckFixedOffsets(HandleImageBytes(handle)); }

std::string CheckFixedOffsets(const ImageBytes& file)
{
    // Consecutive steps over the same window share one read.
    std::int32_t windowStart = 0;
    std::int32_t windowLength = 0;
    ByteBuffer window;
    // The window starts as 0/0 and empty, so only a step with both fields 0 would skip its read.
    // The first step here always reads.
    for (const FixedOffsetStep& step : FixedOffsetSteps()) {
        if (step.Start != windowStart || step.Length != windowLength) {
            windowStart = step.Start;
            windowLength = step.Length;
            window = file.Read(step.Start, step.Length);
        }
        for (const auto& bytes : step.Strings) {
            if (ByteSearch::Find(window, bytes))
                return step.Name;
        }
    }
    return {};
}

// The arguments run find, then text, which is the reverse of ByteSearch::Contains.
std::int16_t Contains(const std::string& find, const std::string& text)
{
    return ByteSearch::Contains(text, find) ? OvTrue : OvFalse;
}

std::string StripLeadingDot(std::string& name)
{
    // Only one dot is removed: "..x" becomes ".x".
    if (!name.empty() && name.front() == '.')
        name.erase(0, 1);
    return name;
}

std::string TrimAtNull(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string TanatosSuspectLevel(
    std::string firstName, std::string lastName, std::uint32_t rawSize, std::uint32_t virtualSize)
{
    firstName = TrimAtNull(firstName);
    lastName = TrimAtNull(lastName);
    StripLeadingDot(firstName);
    StripLeadingDot(lastName);
    const bool sameSize = rawSize == virtualSize;
    // The last name loses its first character before comparing, so first "text" matches last
    // "xtext". The empty test keeps substr(1) from throwing on an empty string, and an empty last
    // name matches only an empty first name.
    const bool sameName = firstName == (lastName.empty() ? lastName : lastName.substr(1));
    // With equal sizes and names, raw sizes above 10,000, 20,000 and 60,000 bytes give 40, 50 and
    // 70 percent. With neither equal, 40 percent is given only above 20,000. With exactly one
    // equal, 40 percent is given above 10,000 and 50 above 60,000. Raw 30,000 with matching names
    // and sizes gives "50% Suspect Tanatos".
    if (sameSize && sameName) {
        if (rawSize > 60'000)
            return "70% Suspect Tanatos";
        if (rawSize > 20'000)
            return "50% Suspect Tanatos";
        return rawSize > 10'000 ? "40% Suspect Tanatos" : "";
    }
    if (!sameSize && !sameName)
        return rawSize > 20'000 ? "40% Suspect Tanatos" : "";
    if (rawSize > 60'000)
        return "50% Suspect Tanatos";
    return rawSize > 10'000 ? "40% Suspect Tanatos" : "";
}

} // namespace basVirus
