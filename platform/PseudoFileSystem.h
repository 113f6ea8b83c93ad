#pragma once
// The kernel's own trees mounted as file systems (processes, devices, controls): their
// entries are views of the running system, not files anyone stored.
#include <cstdint>
#include <string_view>

namespace platform {

// The folder open on the descriptor lies on such a file system; device is its st_dev.
bool OnPseudoFileSystem(int folder, std::uint64_t device);

// The file system type that a /proc/self/mountinfo text gives for the device; empty when
// no line names it.
std::string_view MountedTypeOf(std::string_view mountinfo, std::uint32_t major, std::uint32_t minor);

} // namespace platform
