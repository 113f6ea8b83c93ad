#pragma once
// Drive lock: guards a drive root against autorun worms with a chain of folders under a
// hidden "autorun.inf" that no program can replace with a file. These two file helpers
// live beside the drive lists that show their outcome.
#include <string>

namespace basFile {

// The folders of this product's lock below a drive root.
inline const std::string OwnLockFolder
    = "autorun.inf\\aux\\con\\nul.[Harbex] This Folder is Protected By Corvenna-Lustrade [Harbex].";

// Replaces any "autorun.inf" of the root by this product's lock. Nothing is reported;
// the outcome shows in the next lock status.
void LockDrive(const std::string& root);
// Removes "autorun.inf" of the root with everything below it.
void UnlockDrive(const std::string& root);

} // namespace basFile
