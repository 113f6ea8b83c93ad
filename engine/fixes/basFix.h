#pragma once
// Fix actions on the detection lists: deleting or quarantining the file of every row or
// of the checked rows, after ending the processes that run it, or dropping rows.
#include "engine/fixes/DetectionLists.h"
#include "engine/quarantine/basRandomNum.h"
#include "engine/scan/ScanWindow.h"

#include <cstdint>
#include <string>
#include <vector>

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

// A row the pass could not fix, or fixed with something left to say: its file and why, in
// words a user reads.
struct FixFailure {
    std::string path; // the judged file's real path
    std::string reason;
    // Deleted or quarantined all the same; the reason says what of it lives on.
    bool fixed = false;
};

// Modes: 0 every row, 1 the checked rows, 2 empty the list, 3 remove the checked rows.
// Actions: 0 delete, 1 quarantine, 2 nothing. Window events run between files. Each row
// that was not fixed gets its reason beside its status, and is returned in list order, as
// is a fixed row whose file other names still hold. The quarantine folder is opened once.
std::vector<FixFailure> FixItems(FixTarget& target, std::int32_t mode, ResultList list, std::int32_t action);
// Codes: 0 invalid file, 1 deleted, 2 not fixed, 3 quarantined, 4 quarantined but not deleted,
// 5 not fixed because the file is no longer the one that was judged. The reason says why a
// row was not fixed; a fixed row has none.
void SetItemResult(
    FixTarget& target, std::int32_t code, ResultList list, std::int32_t row, const std::string& reason = {});

// Makes the quarantine folder (Windows form); its parent must exist. Nothing in the
// program calls it: a missing folder stays missing. True when the folder is there.
bool CreateQuarantineFolder(const std::string& quarantineFolder);
// Packs a whole file into its container, or unpacks one, through a compression object
// made for the one call; source and destination may be one file. Both throw the
// object's HuffmanError.
void HuffmanEncodeFile(const std::string& source, const std::string& destination);
void HuffmanDecodeFile(const std::string& source, const std::string& destination);

} // namespace basFix
