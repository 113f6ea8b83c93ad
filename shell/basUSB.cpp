// Finding newly inserted removable drives.
#include "shell/basUSB.h"

#include "engine/flags/OvFlags.h"

#include <algorithm>

namespace basUSB {

namespace {

    // Only removable drives with letters from C to U take part; every other drive is ignored by
    // both calls.
    bool polled(const platform::Drive& drive)
    {
        return drive.type == platform::DriveType::Removable && drive.letter >= FirstPolledLetter
            && drive.letter <= LastPolledLetter;
    }

} // namespace

std::int16_t FindNewRemovableDrive(RemovableDriveState& state, const platform::DriveTable& table)
{
    const auto& drives = table.drives();
    // Identities no longer found on a polled drive are forgotten first, so a stick that was
    // removed counts as new when it comes back.
    std::erase_if(state.present, [&](const std::string& identity) {
        return std::none_of(drives.begin(), drives.end(),
            [&](const platform::Drive& drive) { return polled(drive) && drive.identity == identity; });
    });
    // The table is in letter order.
    for (const auto& drive : drives) {
        // insert reports true only for an identity not yet in the set, and the first such drive in
        // letter order is returned; new sticks at E and G give E now and G on the next call.
        if (polled(drive) && state.present.insert(drive.identity).second) {
            state.LastRemovableDrive = static_cast<unsigned char>(drive.letter);
            return OvTrue;
        }
    }
    return OvFalse;
}

void StoreHighestRemovableDrive(RemovableDriveState& state, const platform::DriveTable& table)
{
    state.LastRemovableDrive = 0;
    state.present.clear();
    for (const auto& drive : table.drives()) {
        if (!polled(drive))
            continue;
        // Letters are compared as unsigned char codes; with removable D and F, 70 ('F') is kept.
        state.LastRemovableDrive
            = std::max(state.LastRemovableDrive, std::int32_t { static_cast<unsigned char>(drive.letter) });
        state.present.insert(drive.identity);
    }
}

} // namespace basUSB
