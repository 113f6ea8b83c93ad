// Protection-window steps of the shipped program. The file-manager watchers and the
// notification-area icon are not built yet.
#include "shell/DesktopProtectionServices.h"

void DesktopProtectionServices::CompactObject(Program&) { }

void DesktopProtectionServices::AddTrayIcon(Program&) { }

void DesktopProtectionServices::DeleteTrayIcon(Program&) { }
