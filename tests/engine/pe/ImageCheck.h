#pragma once
// Runs the header test and the image check on in-memory bytes the way a file verdict does.
#include "engine/pe/SpanImageBytes.h"
#include "engine/pe/basPEx.h"
#include "engine/pe/basVirus.h"

#include <vector>

namespace ovtest {

inline PeState LoadedPeState()
{
    PeState state;
    basVirus::InitSignatures(state.Signatures);
    return state;
}

// The detection name, or the empty text when the header test lets no check run.
inline std::string CheckImage(PeState& state, const std::vector<std::uint8_t>& image)
{
    const SpanImageBytes file(image);
    const std::int32_t offset = basPEx::GetPEHeaderOffset(state, file);
    return offset >= 64 ? basVirus::CheckPEFile(state, file, 40, offset) : std::string {};
}

} // namespace ovtest
