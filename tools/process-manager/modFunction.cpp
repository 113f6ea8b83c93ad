// The packed-program and forms-runtime byte tests.
#include "tools/process-manager/modFunction.h"

#include "platform/ScopedFileHandle.h"
#include "platform/bytes/StreamSearch.h"

#include <array>
#include <unistd.h>

namespace modFunction {

namespace {

    // Both needles are searched in one pass; the hits come back indexed in this order, so first[0]
    // is "UPX0" and first[1] is "UPX1".
    constexpr std::array<std::string_view, 2> UpxSections = { "UPX0", "UPX1" };
    constexpr std::array<std::string_view, 1> VbMarker = { "MSVB" };
    constexpr std::uint64_t SectionHeaderSize = 40;
    // The marker counts from the seventh byte on.
    constexpr std::uint64_t VbMarkerFrom = 6;

    // 1-based positions, 0 when absent: the second section's name lies one header after
    // the first's, and a file with only the second at position 40 counts too.
    bool upxMatch(const ByteSearch::StreamHits& hits)
    {
        // Once a read has failed, the file is not matched, whatever offsets were already found.
        if (hits.readFailed)
            return false;
        // Example: "UPX0" at offset 500 gives position 501 and "UPX1" at offset 540 gives 541 =
        // 501 + 40, so it matches. With "UPX0" absent, its position is 0, so "UPX1" must sit at
        // offset 39.
        const auto position = [](const std::optional<std::uint64_t>& at) { return at ? *at + 1 : 0; };
        return hits.first[1] && position(hits.first[1]) == position(hits.first[0]) + SectionHeaderSize;
    }

    bool vbMatch(const ByteSearch::StreamHits& hits)
    {
        // Offsets are 0-based here: the marker at offset 5 is rejected and at offset 6 it is
        // matched.
        return !hits.readFailed && hits.first[0] && *hits.first[0] >= VbMarkerFrom;
    }

    template <std::size_t N>
    ByteSearch::StreamHits searchFile(const std::string& path, const std::array<std::string_view, N>& needles, std::size_t chunk)
    {
        // Opened read-only with all three sharing flags, so the search does not stop others from
        // reading, writing or deleting the file.
        const platform::ScopedFileHandle handle(platform::OpenFileHandle(path, platform::AccessRead,
            platform::FileDisposition::OpenExisting, platform::ShareRead | platform::ShareWrite | platform::ShareDelete));
        // An open failure is reported like a failed read: no hits, readFailed set. Both tests
        // reject that.
        if (!handle)
            return { {}, true };
        return ByteSearch::FindFirstInStream(platform::SequentialReader(handle.get()), needles, chunk);
    }

    template <std::size_t N>
    ByteSearch::StreamHits searchProcess(
        const platform::ProcessEntry& process, const std::array<std::string_view, N>& needles, std::size_t chunk)
    {
        const auto executable = platform::OpenProcessExecutable(process);
        if (!executable)
            return { {}, true };
        // The lambda keeps only the descriptor. The executable object owns it and stays alive in
        // this scope until the search has returned.
        const int fd = executable.get();
        return ByteSearch::FindFirstInStream(
            [fd](std::span<std::uint8_t> into) -> std::optional<std::size_t> {
                // read returns 0 at end of file and a negative value on error. The error becomes
                // nullopt, which reports the failure to the search.
                const auto got = ::read(fd, into.data(), into.size());
                if (got < 0)
                    return std::nullopt;
                return static_cast<std::size_t>(got);
            },
            needles, chunk);
    }

} // namespace

bool IsUpxFile(const std::string& path, std::size_t chunk) { return upxMatch(searchFile(path, UpxSections, chunk)); }

bool IsVbFile(const std::string& path, std::size_t chunk) { return vbMatch(searchFile(path, VbMarker, chunk)); }

bool IsUpxProcess(const platform::ProcessEntry& process, std::size_t chunk)
{
    return upxMatch(searchProcess(process, UpxSections, chunk));
}

bool IsVbProcess(const platform::ProcessEntry& process, std::size_t chunk)
{
    return vbMatch(searchProcess(process, VbMarker, chunk));
}

} // namespace modFunction
