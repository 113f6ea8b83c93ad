// Build step that packs the editable signature list into the program's list file:
// lines joined with CR LF and no break after the last one, then the container.
// The build fails when the packed file would not load cleanly.
#include "engine/signatures/HuffmanCodec.h"
#include "engine/signatures/basReadDB.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class CheckingWindow final : public SignatureListWindow {
public:
    void addVirusListRow(const std::string&) override { }
    void setLabelCaption(SignatureLabel, const std::string&) override { }
    std::string countBaseText() override { return "0"; }
    void reportDamagedList(const ListDamage& damage) override { problems += damage.message() + "\n"; }

    std::string problems;
};

// The source may be edited with either line ending; blank lines at its end are dropped.
std::string joinLines(const std::string& source)
{
    std::string text;
    std::string pending;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        start = end + 1;
        if (line.empty()) {
            pending += "\r\n";
            continue;
        }
        if (!text.empty())
            text += pending + "\r\n";
        pending.clear();
        text += line;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <signatures.txt> <morqixD.ovdb>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string text = joinLines(source);
    const auto packed = HuffmanCodec::pack(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));

    SignatureList list;
    CheckingWindow window;
    basReadDB::LoadDatabaseBytes(packed, argv[1], list, window);
    if (!window.problems.empty()) {
        std::fprintf(stderr, "%s", window.problems.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    std::printf("%d signatures, version %s\n", list.count(), list.DatabaseVersion().c_str());
    return 0;
}
