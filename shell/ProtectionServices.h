#pragma once
// The protection window's steps: the watchers on the file manager's windows and the
// notification-area icon it owns.
class Program;

class ProtectionServices {
public:
    virtual ~ProtectionServices() = default;
    // Attaches a watcher to every open file-manager window.
    virtual void CompactObject(Program& program) = 0;
    virtual void AddTrayIcon(Program& program) = 0;
    virtual void DeleteTrayIcon(Program& program) = 0;
};
