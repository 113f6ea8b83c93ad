// Name heuristic: a program image named like the worm's random .vmx files.
#include "engine/heuristics/basNameHeur.h"

#include "engine/files/basFile.h"
#include "platform/bytes/AsciiCase.h"

#include <charconv>

namespace basNameHeur {

namespace {

    constexpr long long MinimumWormSize = 150'000;

    bool beginsWithMz(const std::string& path)
    {
        const std::int32_t handle = basFile::OpenForRead(path);
        if (handle <= 0)
            return false;
        ByteBuffer head;
        basFile::ReadBytes(handle, 1, 2, head);
        basFile::CloseFileHandle(handle);
        return head.size() == 2 && head[0] == 'M' && head[1] == 'Z';
    }

    // The leading number of the text, 0 when it starts with none.
    long long numberOf(const std::string& text)
    {
        long long value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

} // namespace

std::string CheckNameHeuristic(const std::string& path, const std::string& sizeText)
{
    const std::string upper = AsciiCase::Upper(path);
    if (!upper.ends_with("VMX") || !beginsWithMz(path))
        return {};
    // "JWG" also covers the longer "JWGKVSQ" the worm's names carry.
    if (upper.find("JWG") != std::string::npos && numberOf(sizeText) > MinimumWormSize)
        return "Conficker.Variants";
    return {};
}

} // namespace basNameHeur
