// Where the current user's registry store lives on a Linux desktop.
#include "platform/registry/Registry.h"

#include "platform/XdgFolders.h"

namespace platform {

Registry Registry::userStore() { return Registry(XdgConfigHome() / "Orvalis" / "registry"); }

} // namespace platform
