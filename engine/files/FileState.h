#pragma once
// What the file helpers keep between calls: the files held open until they are released.
#include <cstdint>
#include <vector>

struct FileState {
    // Opened by OpenAndHold and closed together by CloseHeldFiles.
    std::vector<std::int32_t> HeldHandles;
};
