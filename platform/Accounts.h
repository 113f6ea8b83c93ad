#pragma once
// The machine's user accounts, as far as a folder's safety depends on them: who besides
// the user running this program a group lets in.
#include <cstdint>

namespace platform {

// True when a user other than the one running this program belongs to the group: named in
// its member list, or holding it as primary group. When the account databases cannot be
// read, the group counts as holding others.
bool GroupHoldsAnotherUser(std::uint32_t group);

} // namespace platform
