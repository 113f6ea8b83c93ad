// Page steps of the shipped program. The process list and the About window are not
// built yet: their pages show empty.
#include "shell/DesktopPageServices.h"

#include "engine/quarantine/basQuarantine.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/basLV.h"
#include "shell/frMain.h"

namespace {

constexpr std::int32_t QuarantineIcon = 0;
constexpr std::int32_t ScrollThreshold = 18;

}

void DesktopPageServices::LoadQuarantineList(Program& program)
{
    ListView& list = *program.mainWindow().lvQuar;
    list.clear();
    for (const auto& entry : basQuarantine::ListQuarantine(program.quarantineFolder()))
        basLV::AddQuarantineRow(
            list, entry.name, entry.formerPath, entry.quarantinePath, QuarantineIcon, ScrollThreshold);
}

void DesktopPageServices::FillProcessList(Program&) { }

void DesktopPageServices::ShowAbout(Program&, bool) { }
