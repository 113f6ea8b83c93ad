#pragma once
// The shipped program's page steps.
#include "shell/PageServices.h"

#include <QPointer>

class frIcon;

class DesktopPageServices final : public PageServices {
public:
    void LoadQuarantineList(Program& program) override;
    void FillProcessList(Program& program) override;
    void ShowAbout(Program& program, bool modal) override;

private:
    static void fillQuarantineList(Program& program);

    // Hidden by its Close button it stays; its close box destroys it.
    QPointer<frIcon> m_about;
};
