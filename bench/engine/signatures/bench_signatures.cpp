// Load time of a 100,000-entry packed signature list and the cost of one lookup.
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/basReadDB.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Entries = 100000;

class NullWindow final : public SignatureListWindow {
public:
    void addVirusListRow(const std::string&) override { }
    void setLabelCaption(SignatureLabel, const std::string&) override { }
    std::string countBaseText() override { return "100000"; }
    void reportDamagedList(const std::string&) override { }
};

// Checksums shaped like the sampled ones: up to 60 upper-case hexadecimal digits.
std::string checksumOf(int entry)
{
    char text[64];
    std::snprintf(text, sizeof text, "%X%08X%X", entry * 2654435761u, entry, entry * 40503u);
    return text;
}

HuffmanCodec::Bytes packedList()
{
    std::string text = "Version=2013.07.01;";
    for (int i = 1; i <= Entries; ++i)
        text += "\r\n" + checksumOf(i) + ":Win32/Bench.Sample." + std::to_string(i);
    return HuffmanCodec::pack(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void LoadList(benchmark::State& state)
{
    const auto file = packedList();
    for (auto _ : state) {
        SignatureList list;
        NullWindow window;
        basReadDB::LoadDatabaseBytes(file, "morqixD.ovdb", list, window);
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["entries"] = Entries;
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(LoadList)->Unit(benchmark::kMillisecond);

void Lookup(benchmark::State& state)
{
    SignatureList list;
    NullWindow window;
    basReadDB::LoadDatabaseBytes(packedList(), "morqixD.ovdb", list, window);
    const std::string hit = checksumOf(Entries / 2);
    const std::string miss = checksumOf(Entries + 1);
    const std::string& wanted = state.range(0) ? hit : miss;
    for (auto _ : state)
        benchmark::DoNotOptimize(list.find(wanted));
}
BENCHMARK(Lookup)->Arg(1)->Arg(0)->ArgName("hit");

} // namespace
