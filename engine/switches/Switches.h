#pragma once
// The seven on/off switches of the Setting page, each declared once: its name, its key in
// Setting.ini, its value in a fresh main window and the check box ck(n) that shows it. The
// declaration order is the order of the file's lines and of the check boxes.
#include <array>
#include <cstddef>

enum class Switch {
    ExtensionFilter, // only files with a listed extension are checked
    SizeFilter, // files larger than 100 MiB are passed over
    Heuristics, // the heuristic checks run
    RunOnStartUp, // the logon entry exists
    ContextMenu, // the file managers' "Scan With" entry exists
    AutoScanFlashDisk, // the removable-drive poll runs
    Protection, // real-time protection acts
};

// The heading of the file's lines that a switch stands under.
enum class SwitchSection { Scan, App };

struct SwitchDeclaration {
    Switch name;
    const char* key;
    int defaultValue;
    int checkBox;
    const char* caption;
    SwitchSection section;
};

inline constexpr std::array<SwitchDeclaration, 7> Switches { {
    { Switch::ExtensionFilter, "EXT", 0, 1, "Filter by Extention", SwitchSection::Scan },
    { Switch::SizeFilter, "SZE", 0, 2, "Filter by Size", SwitchSection::Scan },
    { Switch::Heuristics, "HRC", 0, 3, "Use Heuristic Function for more Accurate Scanning", SwitchSection::Scan },
    { Switch::RunOnStartUp, "STR", 0, 4, "Run on Start-Up", SwitchSection::App },
    { Switch::ContextMenu, "CTX", 0, 5, "Enable Context Menu on Explorer", SwitchSection::App },
    { Switch::AutoScanFlashDisk, "FLH", 0, 6, "Auto Scan FlashDisk", SwitchSection::App },
    { Switch::Protection, "RTP", 0, 7, "Enable Ov Protection", SwitchSection::App },
} };

constexpr const SwitchDeclaration& Declared(Switch which) { return Switches[static_cast<std::size_t>(which)]; }

// Declared() finds a switch by its place, and the file's lines are read by theirs.
constexpr bool SwitchesInOrder()
{
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        if (static_cast<std::size_t>(Switches[i].name) != i || Switches[i].checkBox != static_cast<int>(i) + 1)
            return false;
    }
    return true;
}
static_assert(SwitchesInOrder());
