#pragma once
// Fix actions on the detection lists: deleting or quarantining the file of every row or
// of the checked rows, after ending the processes that run it, or dropping rows.
#include "engine/fixes/DetectionLists.h"
#include "engine/quarantine/basRandomNum.h"
#include "engine/scan/ScanWindow.h"

#include <cstdint>
#include <string>

// Everything a fix works on.
struct FixTarget {
    DetectionLists& lists;
    // For the scan page's detected-files label, whichever list the rows are in.
    ScanWindow& window;
    // Windows form, without a trailing backslash.
    std::string quarantineFolder;
    basRandomNum::Generator& random;
};

namespace basFix {

// Modes: 0 every row, 1 the checked rows, 2 empty the list, 3 remove the checked rows.
// Actions: 0 delete, 1 quarantine, 2 nothing.
void FixItems(FixTarget& target, std::int32_t mode, ResultList list, std::int32_t action);
// Codes: 0 invalid file, 1 deleted, 2 not fixed, 3 quarantined, 4 quarantined but not deleted.
void SetItemResult(FixTarget& target, std::int32_t code, ResultList list, std::int32_t row);
// Ends every process whose executable, or an executable mapping, is this file.
void EndProcessesOfFile(const std::string& path);

} // namespace basFix
