#pragma once
// The rules that look into the last section's data: the Tanatos code pattern and
// the two Alman strings near the end of the section.
#include "engine/pe/ImageBytes.h"
#include "engine/pe/PeHeaders.h"

#include <string>

namespace LastSectionRules {

// last is the last section header in table order; entryText the entry-point text.
std::string Check(const ImageBytes& file, const std::string& entryText, const PeHeaders::SectionHeader& last);

} // namespace LastSectionRules
