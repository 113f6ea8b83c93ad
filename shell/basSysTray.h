#pragma once
// The notification-area icon of the protection window: its tip, its menu (the window's
// mnFile), its clicks and its balloons. The desktop shows it as a StatusNotifierItem
// where a host for those is on the session bus, else in the X11 tray; balloons go
// through the desktop's notification service.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>

class QDBusServiceWatcher;
class QSystemTrayIcon;
class frRTP;

class basSysTray : public QObject {
    Q_OBJECT
public:
    // Balloon icon flags.
    static constexpr std::int32_t NiifNone = 0;
    static constexpr std::int32_t NiifInfo = 1;
    static constexpr std::int32_t NiifWarning = 2;
    static constexpr std::int32_t NiifError = 3;

    basSysTray();
    ~basSysTray() override;

    void AddTrayIcon(frRTP& owner, const QString& tip);
    void ShowBalloon(const std::string& text, const std::string& title, std::int32_t iconFlags);
    void ClearBalloon();
    void DeleteTrayIcon();
    // True while a tray shows the icon, so that the user can reach the program there.
    bool Reachable() const;

private:
    void makeIcon();

    QPointer<frRTP> m_owner;
    QString m_tip;
    QPointer<QSystemTrayIcon> m_icon;
    // StatusNotifierItem hosts report no double click; their activation stands in for it.
    bool m_activationOpens = false;
    std::optional<std::uint32_t> m_balloon;
    QDBusServiceWatcher* m_hostWatcher;
};
