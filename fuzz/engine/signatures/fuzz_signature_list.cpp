// Fuzz target of the signature-list loader: the input both as a list file and as
// the list text inside a valid container.
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/basReadDB.h"

#include <cstdlib>

namespace {

// Stands in for the list window: it counts each row the loader adds and ignores captions and
// damage reports.
class NullWindow final : public SignatureListWindow {
public:
    void addVirusListRow(const std::string&) override { ++rows; }
    void setLabelCaption(SignatureLabel, const std::string&) override { }
    std::string countBaseText() override { return "100000"; }
    void reportDamagedList(const ListDamage&) override { }

    std::int32_t rows = 0;
};

void loadAndCheck(std::span<const std::uint8_t> file)
{
    SignatureList list;
    NullWindow window;
    basReadDB::LoadDatabaseBytes(file, "fuzz.ovdb", list, window);
    // The rows added to the window must match the number of entries loaded.
    if (window.rows != list.count())
        std::abort();
    // Entries are numbered from 1 to count. Each one needs a checksum and a name. Looking up its
    // checksum must return an entry at or before this one that holds the same checksum, so a
    // duplicate never points past itself.
    for (std::int32_t i = 1; i <= list.count(); ++i) {
        const auto& checksum = list.SignatureChecksums()[static_cast<std::size_t>(i)];
        if (checksum.empty() || list.SignatureNames()[static_cast<std::size_t>(i)].empty())
            std::abort();
        const std::int32_t first = list.find(checksum);
        if (first < 1 || first > i || list.SignatureChecksums()[static_cast<std::size_t>(first)] != checksum)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    loadAndCheck(input);
    loadAndCheck(HuffmanCodec::pack(input));
    return 0;
}
