// A deterministic corpus for the scan benchmark: executable images, scripts, web pages
// and other binaries in nested folders.
#include "bench/scan/BenchCorpus.h"

#include "platform/bytes/ByteWriter.h"

#include <array>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small 32-bit program image with three sections and random code.
Bytes executableImage(std::mt19937& random)
{
    const std::uint32_t sections = 3;
    const std::uint32_t raw = 0x400;
    // One of 0x1000 to 0x8000 bytes; three sections after the 0x400 header bytes make files of
    // 0x3400 to 0x18400 bytes.
    const std::uint32_t sectionSize = 0x1000 * (1 + random() % 8);
    Bytes b(raw + sections * sectionSize);
    for (auto& byte : b)
        byte = static_cast<std::uint8_t>(random());
    // The header bytes are zeroed after the random fill, so only the fields set below are non-zero
    // there.
    std::fill(b.begin(), b.begin() + raw, 0);
    b[0] = 'M';
    b[1] = 'Z';
    const std::uint32_t pe = 0x80;
    // Offset 0x3c holds where the second header starts, here 0x80.
    platform::Set32(b, 0x3c, pe);
    b[pe] = 'P';
    b[pe + 1] = 'E';
    platform::Set16(b, pe + 4, 0x14c);
    platform::Set16(b, pe + 6, sections);
    platform::Set16(b, pe + 20, 0xe0);
    platform::Set16(b, pe + 22, 0x0102);
    const std::uint32_t opt = pe + 24;
    platform::Set16(b, opt, 0x10b);
    platform::Set32(b, opt + 16, 0x1000); // entry point
    platform::Set32(b, opt + 28, 0x400000);
    platform::Set32(b, opt + 32, 0x1000);
    platform::Set32(b, opt + 36, 0x200);
    const std::array<const char*, 3> names { ".text", ".data", ".rsrc" };
    for (std::uint32_t i = 0; i < sections; ++i) {
        // Section headers lie 40 bytes apart: opt is 0x98, so they start at 0x178, 0x1a0 and
        // 0x1c8, all inside the zeroed 0x400 bytes.
        const std::uint32_t h = opt + 0xe0 + i * 40;
        // Names are copied without a terminator; the zeroed header pads them.
        std::copy(names[i], names[i] + std::char_traits<char>::length(names[i]), b.begin() + h);
        platform::Set32(b, h + 8, sectionSize);
        platform::Set32(b, h + 12, 0x1000 + i * sectionSize);
        platform::Set32(b, h + 16, sectionSize);
        // Raw data follows the header back to back: with sectionSize 0x3000 the third section
        // starts at 0x400 + 0x6000 = 0x6400.
        platform::Set32(b, h + 20, raw + i * sectionSize);
        platform::Set32(b, h + 36, i == 0 ? 0x60000020u : 0xC0000040u);
    }
    return b;
}

std::string words(std::mt19937& random, std::size_t count)
{
    static const std::array<const char*, 12> vocabulary { "Dim", "value", "Set", "object", "If", "Then", "End",
        "document", "window", "function", "var", "return" };
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += vocabulary[random() % vocabulary.size()];
        // A line break follows every ninth word, at i = 8, 17, 26 and so on.
        text += (i % 9 == 8) ? "\r\n" : " ";
    }
    return text;
}

Bytes asBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes otherBinary(std::mt19937& random)
{
    // Between 512 and 66,047 bytes of random data.
    Bytes b(512 + random() % (64 * 1024));
    for (auto& byte : b)
        byte = static_cast<std::uint8_t>(random());
    return b;
}

} // namespace

BenchCorpusStats MakeBenchCorpus(const std::filesystem::path& root, std::uint32_t files)
{
    const auto marker = root / ".complete";
    // The fixed seed makes the same count always yield the same files.
    std::mt19937 random(20261214);
    BenchCorpusStats stats;
    // When the marker exists, content is still generated, so the random sequence and the returned
    // stats match a fresh build, but nothing is written.
    const bool ready = std::filesystem::exists(marker);
    for (std::uint32_t i = 0; i < files; ++i) {
        // Three levels of folders, 20 files to a folder.
        const std::uint32_t folder = i / 20;
        // Twenty files to a folder: i = 12345 gives folder 617, so d6/e1/f7; beyond 20,000 files d
        // grows past 9.
        const std::string d = std::to_string(folder / 100);
        const std::string e = std::to_string(folder / 10 % 10);
        const std::string f = std::to_string(folder % 10);
        const auto dir = root / ("d" + d) / ("e" + e) / ("f" + f);
        Bytes content;
        std::string name = "file" + std::to_string(i);
        // Kinds rotate by i mod 4: exe, vbs, htm, then dat.
        switch (i % 4) {
        case 0:
            content = executableImage(random);
            name += ".exe";
            break;
        case 1:
            content = asBytes(words(random, 200 + random() % 2000));
            name += ".vbs";
            break;
        case 2:
            content = asBytes("<html><body>" + words(random, 300 + random() % 3000) + "</body></html>");
            name += ".htm";
            break;
        default:
            content = otherBinary(random);
            name += ".dat";
            break;
        }
        stats.files += 1;
        stats.bytes += content.size();
        if (ready)
            continue;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    }
    if (!ready)
        std::ofstream(marker) << files << '\n';
    return stats;
}
