// Page steps of the shipped program. The quarantine list, the process list and the
// About window are not built yet: their pages show empty.
#include "shell/DesktopPageServices.h"

void DesktopPageServices::LoadQuarantineList(Program&) { }

void DesktopPageServices::FillProcessList(Program&) { }

void DesktopPageServices::ShowAbout(Program&, bool) { }
