// Registry calls on the file-backed hives: create, query, set and delete with the
// results the ANSI calls give.
#include "platform/registry/Registry.h"

#include "platform/registry/HiveFile.h"

#include <map>
#include <optional>
#include <vector>

namespace platform {

namespace {

    // A key path as its parts; nothing when a part is empty (a leading or doubled "\").
    std::optional<std::vector<std::string>> SplitKey(const std::string& key)
    {
        std::vector<std::string> parts;
        if (key.empty())
            return parts;
        std::string trimmed = key.back() == '\\' ? key.substr(0, key.size() - 1) : key;
        std::size_t start = 0;
        while (true) {
            auto cut = trimmed.find('\\', start);
            auto part = trimmed.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
            if (part.empty())
                return std::nullopt;
            parts.push_back(part);
            if (cut == std::string::npos)
                return parts;
            start = cut + 1;
        }
    }

    std::string JoinKey(const std::vector<std::string>& parts, std::size_t count)
    {
        std::string path;
        for (std::size_t i = 0; i < count; ++i)
            path += (i ? "\\" : "") + parts[i];
        return path;
    }

    // The name a hive file keeps a key under; nothing for a malformed key path.
    std::optional<std::string> KeyName(const std::string& key)
    {
        const auto parts = SplitKey(key);
        return parts ? std::optional(FoldCase(JoinKey(*parts, parts->size()))) : std::nullopt;
    }

    using KeyEntry = std::map<std::string, HiveKey>::iterator;

    // Loads the hive and hands act the file and the key's entry in it. A malformed key
    // path or an absent key gives the ANSI calls' error instead; the former reads nothing.
    template <typename Act>
    std::int32_t WithKey(const std::filesystem::path& hive, const std::string& key, Act&& act)
    {
        const auto name = KeyName(key);
        if (!name)
            return RegInvalidParameter;
        auto file = HiveFile::load(hive);
        const KeyEntry entry = file.keys.find(*name);
        if (entry == file.keys.end())
            return RegFileNotFound;
        return act(file, entry);
    }

    std::string HiveName(RegistryHive hive)
    {
        switch (hive) {
        case RegistryHive::LocalMachine:
            return "HKLM";
        case RegistryHive::CurrentUser:
            return "HKCU";
        case RegistryHive::ClassesRoot:
            return "HKCR";
        case RegistryHive::Users:
            break;
        }
        return "HKU";
    }

} // namespace

Registry::Registry(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

std::filesystem::path Registry::hiveFile(RegistryHive hive) const { return m_folder / (HiveName(hive) + ".reg"); }

std::int32_t Registry::createKey(RegistryHive hive, const std::string& key)
{
    auto parts = SplitKey(key);
    if (!parts)
        return RegInvalidParameter;
    auto file = HiveFile::load(hiveFile(hive));
    bool added = false;
    for (std::size_t count = 1; count <= parts->size(); ++count) {
        auto path = JoinKey(*parts, count);
        auto [it, inserted] = file.keys.try_emplace(FoldCase(path));
        if (inserted) {
            it->second.path = path;
            added = true;
        }
    }
    if (added && !file.save(hiveFile(hive)))
        return RegAccessDenied;
    return RegSuccess;
}

bool Registry::keyExists(RegistryHive hive, const std::string& key) const
{
    const auto name = KeyName(key);
    return name && HiveFile::load(hiveFile(hive)).keys.contains(*name);
}

std::int32_t Registry::setValue(
    RegistryHive hive, const std::string& key, const std::string& name, std::uint32_t type, const std::string& data)
{
    return WithKey(hiveFile(hive), key, [&](HiveFile& file, KeyEntry entry) {
        auto& value = entry->second.values[FoldCase(name)];
        if (value.first.empty())
            value.first = name;
        value.second = RegistryValue { type, data };
        return file.save(hiveFile(hive)) ? RegSuccess : RegAccessDenied;
    });
}

std::int32_t Registry::setString(
    RegistryHive hive, const std::string& key, const std::string& name, const std::string& text)
{
    // The ANSI call is given the text with its terminating NUL.
    return setValue(hive, key, name, RegSz, text + '\0');
}

std::int32_t Registry::setDword(
    RegistryHive hive, const std::string& key, const std::string& name, std::uint32_t number)
{
    std::string data(4, '\0');
    for (int i = 0; i < 4; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<char>((number >> (8 * i)) & 0xff);
    return setValue(hive, key, name, RegDword, data);
}

std::int32_t Registry::queryValue(
    RegistryHive hive, const std::string& key, const std::string& name, RegistryValue& value) const
{
    return WithKey(hiveFile(hive), key, [&](HiveFile&, KeyEntry entry) {
        const auto found = entry->second.values.find(FoldCase(name));
        if (found == entry->second.values.end())
            return RegFileNotFound;
        value = found->second.second;
        return RegSuccess;
    });
}

std::int32_t Registry::deleteValue(RegistryHive hive, const std::string& key, const std::string& name)
{
    return WithKey(hiveFile(hive), key, [&](HiveFile& file, KeyEntry entry) {
        if (entry->second.values.erase(FoldCase(name)) == 0)
            return RegFileNotFound;
        return file.save(hiveFile(hive)) ? RegSuccess : RegAccessDenied;
    });
}

std::int32_t Registry::deleteKey(RegistryHive hive, const std::string& key)
{
    // The hive's own root is no key to delete.
    if (const auto name = KeyName(key); name && name->empty())
        return RegInvalidParameter;
    return WithKey(hiveFile(hive), key, [&](HiveFile& file, KeyEntry entry) {
        const std::string below = entry->first + '\\';
        const auto child = file.keys.lower_bound(below);
        if (child != file.keys.end() && child->first.starts_with(below))
            return RegAccessDenied;
        file.keys.erase(entry);
        return file.save(hiveFile(hive)) ? RegSuccess : RegAccessDenied;
    });
}

} // namespace platform
