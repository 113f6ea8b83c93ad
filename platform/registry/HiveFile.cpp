// Text form of a registry hive: "[key path]" lines, each followed by its values as
// "\"name\"=type:data", with every byte that could break a line percent-escaped.
#include "platform/registry/HiveFile.h"

#include "platform/StagedFile.h"
#include "platform/bytes/AsciiCase.h"
#include "platform/bytes/HexDigit.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

    bool NeedsEscape(unsigned char c) { return c < 0x20 || c >= 0x7f || c == '%' || c == '"' || c == '[' || c == ']'; }

    std::string Escape(std::string_view text)
    {
        static constexpr char hex[] = "0123456789ABCDEF";
        std::string out;
        out.reserve(text.size());
        for (char ch : text) {
            auto c = static_cast<unsigned char>(ch);
            if (NeedsEscape(c)) {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
        return out;
    }

    std::optional<std::string> Unescape(std::string_view text)
    {
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                out += text[i];
                continue;
            }
            if (i + 2 >= text.size())
                return std::nullopt;
            auto high = HexDigitValue(text[i + 1]);
            auto low = HexDigitValue(text[i + 2]);
            if (!high || !low)
                return std::nullopt;
            out += static_cast<char>(*high * 16 + *low);
            i += 2;
        }
        return out;
    }

    // "\"name\"=type:data" into the key; false when the line is not one.
    bool ParseValueLine(std::string_view line, HiveKey& key)
    {
        auto close = line.find('"', 1);
        if (close == std::string_view::npos || close + 1 >= line.size() || line[close + 1] != '=')
            return false;
        auto rest = line.substr(close + 2);
        auto colon = rest.find(':');
        if (colon == std::string_view::npos)
            return false;
        std::uint32_t type = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + colon, type);
        if (ec != std::errc() || end != rest.data() + colon)
            return false;
        auto name = Unescape(line.substr(1, close - 1));
        auto data = Unescape(rest.substr(colon + 1));
        if (!name || !data)
            return false;
        key.values[FoldCase(*name)] = { *name, RegistryValue { type, *data } };
        return true;
    }

} // namespace

std::string FoldCase(std::string_view text) { return AsciiCase::Lower(std::string(text)); }

HiveFile HiveFile::parse(std::string_view text)
{
    HiveFile hive;
    hive.keys[""] = HiveKey {};
    HiveKey* current = nullptr;
    while (!text.empty()) {
        auto newline = text.find('\n');
        auto line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view {} : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            auto path = Unescape(line.substr(1, line.size() - 2));
            current = nullptr;
            if (!path)
                continue;
            auto& key = hive.keys[FoldCase(*path)];
            key.path = *path;
            current = &key;
        } else if (current != nullptr && !line.empty() && line.front() == '"') {
            ParseValueLine(line, *current);
        }
    }
    // A key read back also implies every key above it.
    std::map<std::string, HiveKey> parents;
    for (const auto& [folded, key] : hive.keys) {
        for (auto cut = key.path.rfind('\\'); cut != std::string::npos && cut > 0;
             cut = key.path.rfind('\\', cut - 1)) {
            auto parent = key.path.substr(0, cut);
            if (!hive.keys.contains(FoldCase(parent)))
                parents[FoldCase(parent)].path = parent;
        }
    }
    hive.keys.merge(parents);
    return hive;
}

std::string HiveFile::format() const
{
    std::string out;
    for (const auto& [folded, key] : keys) {
        if (folded.empty() && key.values.empty())
            continue;
        out += '[' + Escape(key.path) + "]\n";
        for (const auto& [foldedName, entry] : key.values) {
            out += '"' + Escape(entry.first) + "\"=" + std::to_string(entry.second.type) + ':'
                + Escape(entry.second.data) + '\n';
        }
    }
    return out;
}

HiveFile HiveFile::load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    return parse(text.str());
}

bool HiveFile::save(const std::filesystem::path& file) const
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return !ReplaceFile(file, format());
}

} // namespace platform
