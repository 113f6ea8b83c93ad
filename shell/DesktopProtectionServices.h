#pragma once
// The shipped program's protection-window steps.
#include "shell/ProtectionServices.h"

class DesktopProtectionServices final : public ProtectionServices {
public:
    void CompactObject(Program& program) override;
    void AddTrayIcon(Program& program) override;
    void DeleteTrayIcon(Program& program) override;
};
