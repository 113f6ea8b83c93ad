#pragma once
// What the main window's pages fill when they are shown, and the About window they open.
class Program;

class PageServices {
public:
    virtual ~PageServices() = default;
    // Fills the quarantine list from the quarantine folder.
    virtual void LoadQuarantineList(Program& program) = 0;
    virtual void FillProcessList(Program& program) = 0;
    virtual void ShowAbout(Program& program, bool modal) = 0;
};
