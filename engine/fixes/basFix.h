#pragma once
// Fix actions on the detection lists: deleting or quarantining the file of every row or
// of the checked rows, after ending the processes that run it, or dropping rows.
#include "engine/fixes/DetectionLists.h"
#include "engine/fixes/FixItem.h"
#include "engine/quarantine/basQuarantine.h"
#include "engine/quarantine/basRandomNum.h"
#include "engine/scan/ScanWindow.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Where a fix reports, and what it draws quarantine names from.
struct FixTarget {
    DetectionLists& lists;
    // For the scan page's detected-files label, whichever list the rows are in.
    ScanWindow& window;
    // Windows form, without a trailing backslash; opened once per pass.
    std::string quarantineFolder;
    basRandomNum::Generator& random;
};

namespace basFix {

// A row the pass could not fix, or fixed with something left to say: its file and why, in
// words a user reads.
struct FixFailure {
    std::string path; // the judged file's real path
    std::string reason;
    // Deleted or quarantined all the same; the reason says what of it lives on.
    bool fixed = false;
};

// Modes: 0 every row, 1 the checked rows, 2 empty the list, 3 remove the checked rows.
// Actions: 0 delete, 1 quarantine, 2 nothing. Modes 0 and 1 take the rows and open the
// quarantine folder when they start, then run FixFiles over them. Each row that was not
// fixed gets its reason beside its status, and is returned in list order, as is a fixed
// row whose file other names still hold.
std::vector<FixFailure> FixItems(FixTarget& target, std::int32_t mode, ResultList list, std::int32_t action);
// The pass over rows taken beforehand, into a quarantine folder opened beforehand: nothing
// else of the list is read. Window events run between files and between the pieces of one
// file; whatever they do to the list, the pass fixes these files and reports to their rows
// by key. Each row that was not fixed gets its reason beside its status, and is returned
// in the order of the items. With selectEach (mode 0) each row still there is checked
// and selected as the pass reaches it.
std::vector<FixFailure> FixFiles(FixTarget& target, ResultList list, std::span<const FixItem> items, bool selectEach,
    std::int32_t action, const basQuarantine::QuarantineFolder& quarantine);
// Codes: 0 invalid file, 1 deleted, 2 not fixed, 3 quarantined, 4 quarantined but not deleted,
// 5 not fixed because the file is no longer the one that was judged. The reason says why a
// row was not fixed; a fixed row has none. A row that is gone gets nothing, nor does the
// detected count.
void SetItemResult(
    FixTarget& target, std::int32_t code, ResultList list, std::uint64_t key, const std::string& reason = {});

// Makes the quarantine folder (Windows form); its parent must exist. Nothing in the
// program calls it: a missing folder stays missing. True when the folder is there.
[[nodiscard]] bool CreateQuarantineFolder(const std::string& quarantineFolder);
// Packs a whole file into its container, or unpacks one, through a compression object
// made for the one call; source and destination may be one file. Both throw the
// object's HuffmanError.
void HuffmanEncodeFile(const std::string& source, const std::string& destination);
void HuffmanDecodeFile(const std::string& source, const std::string& destination);

} // namespace basFix
