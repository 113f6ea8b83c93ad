#pragma once
// Section-table heuristic: judges the names and characteristics of an image's last
// two section headers.
#include "engine/pe/PeState.h"

#include <string>

namespace basPEHeaderHeur {

// chars and name are the last section's; the previous section and the count come from values.
std::string CheckLastSection(const SectionValues& values, const std::string& chars, std::string name);

} // namespace basPEHeaderHeur
