// Fuzz target: any bytes as the mount table, read twice as the drive poll does. Drive C:
// is the root, letters stay unique, and a medium mounted at both reads keeps its letter.
#include "fuzz/FuzzDrive.h"
#include "platform/Drives.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzDrive drive("mount-table");
    static const platform::MountRoots roots = [] {
        std::filesystem::create_directories(drive.root() / "proc/self");
        std::filesystem::create_directories(drive.root() / "sys");
        std::filesystem::create_directories(drive.root() / "dev");
        return platform::MountRoots { drive.root() / "proc", drive.root() / "sys", drive.root() / "dev" };
    }();
    std::ofstream(roots.proc / "self/mountinfo", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const auto first = platform::DriveTable::fromMounts(roots);
    const auto second = first.reread();
    for (const auto* table : { &first, &second }) {
        if (table->drives().empty() || table->drives()[0].letter != 'C' || table->drives()[0].folder != "/")
            std::abort();
        std::set<char> letters;
        for (const auto& each : table->drives()) {
            if (!letters.insert(each.letter).second)
                std::abort();
        }
    }
    for (const auto& before : first.drives()) {
        for (const auto& after : second.drives()) {
            if (before.identity == after.identity && before.letter != after.letter)
                std::abort();
        }
    }
    return 0;
}
