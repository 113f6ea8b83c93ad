// Load time of a 100,000-entry packed signature list, beside the time `gzip -dc`
// takes, as a whole process, to unpack the same list text; and the cost of one lookup.
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/basReadDB.h"
#include "platform/Drives.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int Entries = 100000;

class NullWindow final : public SignatureListWindow {
public:
    void addVirusListRow(const std::string&) override { }
    void setLabelCaption(SignatureLabel, const std::string&) override { }
    std::string countBaseText() override { return "100000"; }
    void reportDamagedList(const ListDamage&) override { }
};

// Checksums shaped like the sampled ones: up to 60 upper-case hexadecimal digits.
std::string checksumOf(int entry)
{
    char text[64];
    std::snprintf(text, sizeof text, "%X%08X%X", entry * 2654435761u, entry, entry * 40503u);
    return text;
}

std::string listText()
{
    std::string text = "Version=2013.07.01;";
    for (int i = 1; i <= Entries; ++i)
        text += "\r\n" + checksumOf(i) + ":Win32/Bench.Sample." + std::to_string(i);
    return text;
}

HuffmanCodec::Bytes packedList()
{
    const std::string text = listText();
    return HuffmanCodec::pack(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Runs a program with its standard output sent to a file; true when it exits with 0.
bool run(const std::vector<std::string>& arguments, const std::filesystem::path& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The packed list and the gzip file of its text, in a folder removed at exit.
class ListFiles {
public:
    ListFiles()
        : m_folder(std::filesystem::temp_directory_path() / ("orvalis-bench-signatures-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
        const auto packed = packedList();
        std::ofstream(list(), std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
        const std::string text = listText();
        std::ofstream(m_folder / "list.txt", std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
        m_textBytes = text.size();
        m_gzipped = run({ "gzip", "-c", "-n", (m_folder / "list.txt").string() }, gzipped());
    }
    ~ListFiles() { std::filesystem::remove_all(m_folder); }

    std::filesystem::path list() const { return m_folder / "morqixD.ovdb"; }
    std::filesystem::path gzipped() const { return m_folder / "list.txt.gz"; }
    bool haveGzip() const { return m_gzipped; }
    std::size_t textBytes() const { return m_textBytes; }

private:
    std::filesystem::path m_folder;
    std::size_t m_textBytes = 0;
    bool m_gzipped = false;
};

const ListFiles& listFiles()
{
    static const ListFiles files;
    return files;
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
BENCHMARK(LoadList)->Unit(benchmark::kMillisecond)->UseRealTime();

// As the main window loads it: read from the file, unpacked, parsed and indexed.
void LoadListFile(benchmark::State& state)
{
    const std::string path = platform::DriveTable::current().toWindows(listFiles().list()).value_or("");
    for (auto _ : state) {
        SignatureList list;
        NullWindow window;
        basReadDB::LoadDatabase(path, list, window);
        if (list.count() != Entries)
            state.SkipWithError("the list file did not load");
    }
}
BENCHMARK(LoadListFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the same unpacked text out of gzip, timed as a user runs it.
void GzipSameText(benchmark::State& state)
{
    if (!listFiles().haveGzip()) {
        state.SkipWithError("gzip could not pack the list text");
        return;
    }
    const std::string gzipped = listFiles().gzipped().string();
    for (auto _ : state) {
        if (!run({ "gzip", "-dc", gzipped }, "/dev/null"))
            state.SkipWithError("gzip -dc failed");
    }
    state.counters["text_bytes"] = static_cast<double>(listFiles().textBytes());
}
BENCHMARK(GzipSameText)->Unit(benchmark::kMillisecond)->UseRealTime();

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
