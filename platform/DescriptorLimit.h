#pragma once
// How many files and folders the process may hold open at once. A walk holds one folder
// open per level it has gone down, so the limit decides how deep a tree it can hold.
namespace platform {

// Raises the process's own (soft) limit to the most the system lets it have (the hard
// limit); a limit that cannot be raised stays as it was.
void RaiseDescriptorLimit();

// The process's own limit as it stands.
int DescriptorLimit();

} // namespace platform
