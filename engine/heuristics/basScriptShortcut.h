#pragma once
// Shortcut check of the script heuristics: judges a .lnk file by its target and its
// arguments.
#include <cstdint>
#include <string>

namespace basScript {

// -1 for a shortcut to a missing script or screen saver, a target-less shortcut with
// the telltale bytes EA 3A 69, or one that runs its arguments as VBScript; else 0. The
// shortcut is read through the caller's open handle.
std::int16_t CheckShortcut(std::int32_t handle);

} // namespace basScript
