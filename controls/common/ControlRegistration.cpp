// Registry entries of a control file, in groups: the class, the type library and the
// interfaces. A group that names a file is removed only by that file.
#include "controls/common/ControlRegistration.h"

#include <algorithm>
#include <dlfcn.h>

namespace ControlRegistration {

namespace {

    using platform::RegistryHive;

    // The standard proxy of dispatch interfaces.
    constexpr const char* DispatchProxy = "{00020420-0000-0000-C000-000000000046}";

    struct Entry {
        std::string key;
        std::string name;
        std::string text;
        bool keyOnly = false;
    };

    struct Group {
        // The key whose default value names the serving file; empty when the group
        // belongs to whoever lists it.
        std::string ownerKey;
        // The key every entry lies under, removed with all of them.
        std::string root;
        std::vector<Entry> entries;
    };

    std::vector<Group> Groups(
        const ServerIdentity& identity, const std::string& serverPath, const std::vector<Interface>& interfaces)
    {
        const std::string clsid = "CLSID\\" + identity.classId;
        const std::string typeLib = "TypeLib\\" + identity.libraryId;
        std::vector<Group> groups = {
            { clsid + "\\InprocServer32", clsid,
                {
                    { clsid, "", identity.progId },
                    { clsid + "\\InprocServer32", "", serverPath },
                    { clsid + "\\InprocServer32", "ThreadingModel", "Apartment" },
                    { clsid + "\\ProgID", "", identity.progId },
                    { clsid + "\\TypeLib", "", identity.libraryId },
                } },
            { clsid + "\\InprocServer32", identity.progId,
                {
                    { identity.progId, "", identity.progId },
                    { identity.progId + "\\CLSID", "", identity.classId },
                } },
            { typeLib + "\\1.0\\0\\win32", typeLib,
                {
                    { typeLib + "\\1.0", "", identity.libraryName },
                    { typeLib + "\\1.0\\0\\win32", "", serverPath },
                } },
        };
        if (identity.control)
            groups.front().entries.push_back({ clsid + "\\Control", "", "", true });
        for (const auto& interface : interfaces) {
            const std::string key = "Interface\\" + interface.id;
            groups.push_back({ "", key,
                {
                    { key, "", interface.name },
                    { key + "\\ProxyStubClsid32", "", DispatchProxy },
                    { key + "\\TypeLib", "", identity.libraryId },
                    { key + "\\TypeLib", "Version", "1.0" },
                } });
        }
        return groups;
    }

    bool NamesFile(const platform::Registry& registry, const std::string& key, const std::string& serverPath)
    {
        platform::RegistryValue value;
        if (registry.queryValue(RegistryHive::ClassesRoot, key, "", value) != platform::RegSuccess)
            return false;
        return value.data == serverPath + '\0';
    }

    // Every key below the group's root that the group made, and the root, deepest first
    // so that each is empty of subkeys when its turn comes.
    std::vector<std::string> KeysOf(const Group& group)
    {
        std::vector<std::string> keys;
        for (const auto& entry : group.entries) {
            for (std::string key = entry.key; key.size() >= group.root.size(); key = key.substr(0, key.rfind('\\'))) {
                if (std::find(keys.begin(), keys.end(), key) == keys.end())
                    keys.push_back(key);
                if (key.find('\\') == std::string::npos)
                    break;
            }
        }
        std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
            return std::count(a.begin(), a.end(), '\\') > std::count(b.begin(), b.end(), '\\');
        });
        return keys;
    }

} // namespace

const ServerIdentity& ControlIdentity()
{
    static const ServerIdentity identity { LibraryId, LibraryName, ClassId, ProgId, true };
    return identity;
}

std::int32_t RegisterServer(
    platform::Registry& registry, const std::string& serverPath, const std::vector<Interface>& interfaces)
{
    return RegisterServer(registry, ControlIdentity(), serverPath, interfaces);
}

std::int32_t UnregisterServer(
    platform::Registry& registry, const std::string& serverPath, const std::vector<Interface>& interfaces)
{
    return UnregisterServer(registry, ControlIdentity(), serverPath, interfaces);
}

std::int32_t RegisterServer(platform::Registry& registry, const ServerIdentity& identity, const std::string& serverPath,
    const std::vector<Interface>& interfaces)
{
    for (const auto& group : Groups(identity, serverPath, interfaces)) {
        for (const auto& entry : group.entries) {
            if (auto result = registry.createKey(RegistryHive::ClassesRoot, entry.key); result != platform::RegSuccess)
                return result;
            if (entry.keyOnly)
                continue;
            auto result = registry.setString(RegistryHive::ClassesRoot, entry.key, entry.name, entry.text);
            if (result != platform::RegSuccess)
                return result;
        }
    }
    return platform::RegSuccess;
}

std::int32_t UnregisterServer(platform::Registry& registry, const ServerIdentity& identity,
    const std::string& serverPath, const std::vector<Interface>& interfaces)
{
    std::int32_t outcome = platform::RegSuccess;
    const auto groups = Groups(identity, serverPath, interfaces);
    // Ownership is decided before anything goes, since the class group's owner key
    // also decides its programmatic name.
    std::vector<bool> owned;
    for (const auto& group : groups)
        owned.push_back(group.ownerKey.empty() || NamesFile(registry, group.ownerKey, serverPath));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!owned[i])
            continue;
        for (const auto& key : KeysOf(groups[i])) {
            auto result = registry.deleteKey(RegistryHive::ClassesRoot, key);
            // A key that is already gone is what unregistering wants.
            if (result != platform::RegSuccess && result != platform::RegFileNotFound)
                outcome = result;
        }
    }
    return outcome;
}

std::string FileHolding(const void* symbol)
{
    Dl_info info {};
    if (dladdr(symbol, &info) != 0 && info.dli_fname != nullptr)
        return info.dli_fname;
    return {};
}

} // namespace ControlRegistration
