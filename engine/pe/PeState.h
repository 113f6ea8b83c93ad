#pragma once
// Values the executable-image checks share: the entry-point signature table with the
// matcher's narrowing of it, the image flag the heuristics read and the section values of
// the last image walked.
#include "engine/flags/OvFlags.h"
#include "engine/pe/EntryPointPrefilter.h"
#include "engine/pe/EntryPointTable.h"

#include <cstdint>
#include <optional>
#include <string>

// Written by each image walk and kept until the next image overwrites them; the
// previous-section pair only changes for images with two or more sections.
struct SectionValues {
    std::string SectionCount;
    std::string LastSectionName;
    std::string LastSectionChars;
    std::string PrevSectionName;
    std::string PrevSectionChars;
};

struct PeState {
    EntryPointTable Signatures;
    // Made by the matcher from Signatures on first use, and again when the rows change.
    std::optional<EntryPointPrefilter> SignatureAnchors;
    // -1 when the file last given to the header test is a 32-bit program image, not a DLL.
    std::int16_t IsExecutableImage = OvFalse;
    SectionValues Sections;
};
