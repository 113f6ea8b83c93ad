// Registry entries of the control class and its type library, and the exported
// entry points that write and remove them.
#include "controls/progressbar/Registration.h"

#include <algorithm>
#include <dlfcn.h>
#include <vector>

namespace Registration {

namespace {

    using platform::RegistryHive;

    // One value to write under the classes hive: key path, value name (empty for the key's default
    // value) and string data.
    struct Entry {
        std::string key;
        std::string name;
        std::string text;
    };

    // Only serverPath changes between calls and the keys never depend on it, so KeysToRemove can
    // call this with an empty path and still get every key.
    std::vector<Entry> Entries(const std::string& serverPath)
    {
        const std::string clsid = std::string("CLSID\\") + ClassId;
        const std::string typeLib = std::string("TypeLib\\") + LibraryId + "\\1.0";
        return {
            { clsid, "", ProgId },
            { clsid + "\\InprocServer32", "", serverPath },
            { clsid + "\\InprocServer32", "ThreadingModel", "Apartment" },
            { clsid + "\\ProgID", "", ProgId },
            { clsid + "\\TypeLib", "", LibraryId },
            { clsid + "\\Control", "", "" },
            { ProgId, "", ProgId },
            { std::string(ProgId) + "\\CLSID", "", ClassId },
            { typeLib, "", "Project1" },
            { typeLib + "\\0\\win32", "", serverPath },
        };
    }

    // Every key RegisterServer made, deepest first so that each is empty of subkeys when
    // its turn comes. The shared "CLSID" and "TypeLib" keys stay.
    std::vector<std::string> KeysToRemove()
    {
        std::vector<std::string> keys;
        for (const auto& entry : Entries("")) {
            // Walks a key and then each of its parents by cutting at the previous backslash:
            // "CLSID\{C}\InprocServer32" gives itself, then "CLSID\{C}", then stops at "CLSID".
            // ProgId has no backslash, so rfind returns npos after the key itself and the loop
            // ends.
            for (auto cut = entry.key.size(); cut != std::string::npos; cut = entry.key.rfind('\\', cut - 1)) {
                auto key = entry.key.substr(0, cut);
                if (key == "CLSID" || key == "TypeLib")
                    break;
                // Keys reached from several entries, such as the class key, are listed once.
                if (std::find(keys.begin(), keys.end(), key) == keys.end())
                    keys.push_back(key);
                if (cut == 0)
                    break;
            }
        }
        // Counting backslashes orders keys by depth, so "TypeLib\{L}\1.0\0\win32" (four) is
        // deleted before "TypeLib\{L}\1.0\0" (three). stable_sort keeps the first-seen order among
        // keys of the same depth.
        std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
            return std::count(a.begin(), a.end(), '\\') > std::count(b.begin(), b.end(), '\\');
        });
        return keys;
    }

} // namespace

// Stops at the first createKey or setString that fails and returns its result; entries written
// before that stay in the registry.
std::int32_t RegisterServer(platform::Registry& registry, const std::string& serverPath)
{
    for (const auto& entry : Entries(serverPath)) {
        if (auto result = registry.createKey(RegistryHive::ClassesRoot, entry.key); result != platform::RegSuccess)
            return result;
        // The class counts as a control because this key exists, so the key is created but no
        // value is written.
        if (entry.key.ends_with("\\Control"))
            continue;
        auto result = registry.setString(RegistryHive::ClassesRoot, entry.key, entry.name, entry.text);
        if (result != platform::RegSuccess)
            return result;
    }
    return platform::RegSuccess;
}

// Keeps deleting after a failure and returns the result of the last failure, or success when each
// delete succeeded or found nothing.
std::int32_t UnregisterServer(platform::Registry& registry)
{
    std::int32_t outcome = platform::RegSuccess;
    for (const auto& key : KeysToRemove()) {
        auto result = registry.deleteKey(RegistryHive::ClassesRoot, key);
        // A key that is already gone is what unregistering wants.
        if (result != platform::RegSuccess && result != platform::RegFileNotFound)
            outcome = result;
    }
    return outcome;
}

} // namespace Registration

namespace {

// Path of the loaded file that holds DllRegisterServer, found through dladdr; empty when dladdr
// cannot tell.
std::string OwnFile()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) != 0 && info.dli_fname != nullptr)
        return info.dli_fname;
    return {};
}

} // namespace

// Writes to the user's registry store, with this file's own path as the server.
long DllRegisterServer()
{
    auto registry = platform::Registry::userStore();
    return Registration::RegisterServer(registry, OwnFile());
}

long DllUnregisterServer()
{
    auto registry = platform::Registry::userStore();
    return Registration::UnregisterServer(registry);
}
