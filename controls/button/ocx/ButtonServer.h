#pragma once
// What the button's control file registers besides the shared class and library.
#include "controls/common/ControlRegistration.h"

#include <vector>

namespace ButtonServer {

const std::vector<ControlRegistration::Interface>& Interfaces();

} // namespace ButtonServer
