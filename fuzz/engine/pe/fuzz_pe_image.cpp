// Fuzz target: the whole executable-image check over one file's bytes, plus the
// entry-point matcher over the bytes taken as text.
#include "engine/pe/SpanImageBytes.h"
#include "engine/pe/basPEx.h"
#include "engine/pe/basVirus.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PeState state = [] {
        PeState loaded;
        basVirus::InitSignatures(loaded.Signatures);
        return loaded;
    }();
    const SpanImageBytes file(std::span<const std::uint8_t>(data, size));
    const std::int32_t offset = basPEx::GetPEHeaderOffset(state, file);
    if (offset >= 64)
        basVirus::CheckPEFile(state, file, 40, offset);
    // The check also has to hold for offsets the header test would turn down.
    std::int32_t anyOffset = 64;
    if (size >= 64)
        std::memcpy(&anyOffset, data + 60, sizeof anyOffset);
    basVirus::CheckPEFile(state, file, 40, anyOffset);
    basPEx::GetImageKind(file);
    std::int32_t fileSize = 0;
    basPEx::GetLastSectionEnd(file, fileSize);

    const std::string text(reinterpret_cast<const char*>(data), size);
    basVirus::MatchEntryPoint(state, text);
    basVirus::MatchPercent(text.substr(0, size / 2), text.substr(size / 2));
    return 0;
}
