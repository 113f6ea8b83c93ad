#pragma once
// Folder windows of file managers that name the folder's full path in their X11 window
// title (Thunar and Nemo with their full-path title setting, Dolphin with its own). The
// top-level windows are looked at every second; the user's settings are never changed.
#include "platform/folderwindows/FolderWindows.h"

#include <QObject>
#include <QTimer>

namespace platform {

class TitledFolderWindows final : public QObject, public FolderWindowTracker {
    Q_OBJECT
public:
    // Nothing is followed when the X display cannot be opened.
    TitledFolderWindows();
    ~TitledFolderWindows() override;
    TitledFolderWindows(const TitledFolderWindows&) = delete;
    TitledFolderWindows& operator=(const TitledFolderWindows&) = delete;

    void look();

private:
    struct Display;
    Display* m_display;
    QTimer m_timer;
};

} // namespace platform
