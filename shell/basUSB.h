#pragma once
// Removable drives: which one appeared since the last look.
#include "platform/Drives.h"

#include <cstdint>
#include <set>
#include <string>

struct RemovableDriveState {
    // Character code of the drive found last; 0 before any.
    std::int32_t LastRemovableDrive = 0;
    // Identities of the removable drives present at the last look. A drive is new once:
    // a stick that leaves and comes back, or another stick under a used letter, is new again.
    std::set<std::string> present;
};

namespace basUSB {

// Letters looked at: C to U.
inline constexpr char FirstPolledLetter = 'C';
inline constexpr char LastPolledLetter = 'U';

// -1 when a removable drive is present that was not at the last look: the one with the
// lowest letter, whose code goes into LastRemovableDrive; the others follow one per call.
// 0 when there is none. Every removable drive present at the first look is new.
std::int16_t FindNewRemovableDrive(RemovableDriveState& state, const platform::DriveTable& table);
// Stores the highest removable letter from C to U into LastRemovableDrive (0 for none);
// the removable drives present now count as seen.
void StoreHighestRemovableDrive(RemovableDriveState& state, const platform::DriveTable& table);

} // namespace basUSB
