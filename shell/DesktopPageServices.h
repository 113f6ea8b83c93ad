#pragma once
// The shipped program's page steps.
#include "shell/PageServices.h"

class DesktopPageServices final : public PageServices {
public:
    void LoadQuarantineList(Program& program) override;
    void FillProcessList(Program& program) override;
    void ShowAbout(Program& program, bool modal) override;
};
