#pragma once
// One row of a detection list as a fix pass takes it when it starts: the pass works on
// these alone, whatever happens to the list while it runs.
#include "platform/JudgedFile.h"

#include <cstdint>
#include <optional>

struct FixItem {
    // Names the row when the pass reports back; a row that is gone by then gets nothing.
    std::uint64_t key = 0;
    // The file the row was found in; nullopt for a row that no verdict wrote.
    std::optional<platform::JudgedFile> file;
};
