#pragma once
// The machine's user accounts, as far as the safety of a folder or file depends on them:
// who owns it, and who besides the user running this program may change it.
#include <cstdint>
#include <sys/stat.h>

namespace platform {

// True when a user other than the one running this program belongs to the group: named in
// its member list, or holding it as primary group. When the account databases cannot be
// read, the group counts as holding others.
bool GroupHoldsAnotherUser(std::uint32_t group);

// Of a file's mode (st_mode): a user other than its owner may write to it, as far as the
// bits tell without asking who is in its group. Under an access ACL the group bits are
// the ACL's mask, which bounds the owning group and every user and group the ACL names,
// so a writer the ACL adds is never missed. A walk asks it of every folder it enters.
inline bool ModeLetsOthersWrite(std::uint32_t mode) { return (mode & (S_IWGRP | S_IWOTH)) != 0; }
// Of a file's mode: users other than its owner may read, write or enter it at all; under
// an ACL likewise bounded by its mask.
inline bool ModeLetsOthersIn(std::uint32_t mode) { return (mode & (S_IRWXG | S_IRWXO)) != 0; }

// Of an open file or folder: owned by the user running this program (root's own when that
// is root). False when it cannot be asked.
bool OwnedByThisUser(int descriptor);
// Of an open file or folder: a user other than its owner and the one running this program
// may change it, after its access ACL's mask where it has one: everyone may write to it,
// or a user the ACL names does, or a group that may (its owning group or one the ACL
// names) holds another user. True when it cannot be told.
bool WritableByOthers(int descriptor);
// Of an open file: it has more than one name (hard links). A file the program keeps for
// itself has one; another was given by someone else, maybe in a folder others share.
// True when it cannot be told.
bool HasOtherLinks(int descriptor);

} // namespace platform
