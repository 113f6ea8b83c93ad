#pragma once
// The pop-up menu of a detection list: "Fix All Item[s]" and "Fix Checked Item[s]", each
// with "Delete" and "Quarantine", a separator, "Ignore All Item[s]", "Ignore Checked Item[s]".
#include <array>
#include <cstdint>
#include <functional>

class QMenu;

// One command: the item's object name and what it hands to the fix actions.
struct DetectionCommand {
    const char* name;
    std::int32_t mode;
    std::int32_t action;
    // The protection window closes after the commands on every row.
    bool thenClose;
};

// Commands in menu order: fix all (delete, quarantine), fix checked (delete, quarantine),
// ignore all, ignore checked.
void FillDetectionMenu(
    QMenu& menu, const std::array<DetectionCommand, 6>& commands, std::function<void(const DetectionCommand&)> run);
