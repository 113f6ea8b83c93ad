#pragma once
// Executable-image check: walks the section table, matches the entry-point bytes
// against the built-in signature table, then runs the section-table, fixed-offset
// and last-section rules. A detection name, or the empty text for a clean image.
#include "engine/pe/ImageBytes.h"
#include "engine/pe/PeState.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace basVirus {

void InitSignatures(EntryPointTable& table);

// headerOffset as the header test returned it; readLength entry-point bytes are read.
std::string CheckPEFile(PeState& state, std::int32_t handle, std::int32_t readLength, std::int32_t headerOffset);
std::string CheckPEFile(PeState& state, const ImageBytes& file, std::int32_t readLength, std::int32_t headerOffset);

// The name of the first matching row of the state's table; row 0's name comes with the mark "PW:".
std::string MatchEntryPoint(PeState& state, const std::string& text);
// A position above 0 when row matches somewhere in text with at least threshold percent.
std::int32_t FindWildcardMatch(std::string_view text, const std::string& row, std::int32_t threshold);
// The row's text before its first "XX".
std::string_view PatternAnchor(std::string_view row);
// Percentage of the row's elements that match the elements at the start of text.
std::int32_t MatchPercent(const std::string& row, const std::string& text);
// ",60,E8,0,..." : each byte as "," and upper-case hex without leading zero.
std::string BytesToHexText(std::span<const std::uint8_t> bytes);

std::string CheckFixedOffsets(std::int32_t handle);
std::string CheckFixedOffsets(const ImageBytes& file);

// -1 when find occurs in text, else 0.
std::int16_t Contains(const std::string& find, const std::string& text);
// Drops a leading "." from name in place and returns the result.
std::string StripLeadingDot(std::string& name);
std::string TrimAtNull(const std::string& text);

// Suspicion grade from the second and last section names and the last section's sizes.
std::string TanatosSuspectLevel(
    std::string firstName, std::string lastName, std::uint32_t rawSize, std::uint32_t virtualSize);

} // namespace basVirus
