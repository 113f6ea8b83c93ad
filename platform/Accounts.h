#pragma once
// The machine's user accounts, as far as the safety of a folder or file depends on them:
// who owns it, and who besides the user running this program a group lets in.
#include <cstdint>

namespace platform {

// True when a user other than the one running this program belongs to the group: named in
// its member list, or holding it as primary group. When the account databases cannot be
// read, the group counts as holding others.
bool GroupHoldsAnotherUser(std::uint32_t group);

// Of an open file or folder: owned by the user running this program (root's own when that
// is root). False when it cannot be asked.
bool OwnedByThisUser(int descriptor);
// Of an open file or folder: users other than its owner may change it, because everyone
// may write to it, or its group may and holds another user.
bool WritableByOthers(int descriptor);

} // namespace platform
