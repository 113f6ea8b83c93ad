// Drive lock: guards a drive root against autorun worms with a chain of folders under a
// hidden "autorun.inf" that no program can replace with a file.
#include "engine/files/basFileDriveLock.h"

#include "engine/files/basFile.h"
#include "platform/Attributes.h"
#include "platform/CommandProcessor.h"

namespace basFile {

void LockDrive(const std::string& root)
{
    UnlockDrive(root);
    // The drive's lock status is read back from the drive itself, so the outcome of each
    // step shows there rather than here.
    (void)platform::MakeFolderChain(root + OwnLockFolder);
    // Also applied when the chain could not be made, so a file named "autorun.inf" that
    // blocked it ends up hidden as well.
    (void)platform::SetAttributes(root + "autorun.inf", platform::AttributeSystem | platform::AttributeHidden);
}

void UnlockDrive(const std::string& root)
{
    ClearAttributes(root + "autorun.inf");
    (void)platform::RemoveFolderTree(root + "autorun.inf");
}

} // namespace basFile
