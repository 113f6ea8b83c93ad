// The notification-area icon.
#include "shell/basSysTray.h"

#include "platform/gui/AnsiText.h"
#include "platform/gui/DesktopNotifications.h"
#include "shell/frRTP.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {

// The bus name a StatusNotifierItem host registers under; both the check made as the icon is built
// and the watcher in the constructor go by it.
const QString StatusNotifierWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

bool statusNotifierHostOnBus()
{
    // When there is no session bus interface, that counts as no host, so on X11 only a double
    // click then opens the window.
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus != nullptr && bus->isServiceRegistered(StatusNotifierWatcher);
}

// Flags 1 to 3 choose an icon; any other value, NiifNone included, gives none.
platform::NotificationIcon notificationIcon(std::int32_t flags)
{
    switch (flags) {
    case basSysTray::NiifInfo:
        return platform::NotificationIcon::Information;
    case basSysTray::NiifWarning:
        return platform::NotificationIcon::Warning;
    case basSysTray::NiifError:
        return platform::NotificationIcon::Error;
    default:
        return platform::NotificationIcon::None;
    }
}

// This is the same mapping for the tray's own message, used when no desktop notification was
// shown; the error flag becomes Critical.
QSystemTrayIcon::MessageIcon messageIcon(std::int32_t flags)
{
    switch (flags) {
    case basSysTray::NiifInfo:
        return QSystemTrayIcon::Information;
    case basSysTray::NiifWarning:
        return QSystemTrayIcon::Warning;
    case basSysTray::NiifError:
        return QSystemTrayIcon::Critical;
    default:
        return QSystemTrayIcon::NoIcon;
    }
}

}

basSysTray::basSysTray()
    : m_hostWatcher(new QDBusServiceWatcher(
        StatusNotifierWatcher, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration, this))
{
    // A host that comes after the icon: the icon is made again so that it registers there.
    connect(m_hostWatcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        // Only an existing icon whose activation does not already open the window is rebuilt, so
        // an icon built while a host was present is left alone.
        if (m_icon && m_owner && !m_activationOpens)
            makeIcon();
    });
}

basSysTray::~basSysTray() { DeleteTrayIcon(); }

void basSysTray::AddTrayIcon(frRTP& owner, const QString& tip)
{
    m_owner = &owner;
    m_tip = tip;
    makeIcon();
}

void basSysTray::makeIcon()
{
    // Before any icon exists the pointer is null and nothing is deleted; otherwise the old icon
    // goes, so that only one is shown.
    delete m_icon.data();
    // Qt shows a StatusNotifierItem wherever the display is not X11, and on X11 when a
    // host is on the bus as the icon is made.
    m_activationOpens = QGuiApplication::platformName() != QLatin1String("xcb") || statusNotifierHostOnBus();
    // The icon is a child of the owner window, so it also goes when the window is destroyed.
    m_icon = new QSystemTrayIcon(m_owner->windowIcon(), m_owner);
    m_icon->setToolTip(m_tip);
    m_icon->setContextMenu(m_owner->mnFile);
    // The connection is tied to the owner, and m_owner is checked again inside because the lambda
    // reaches it through this object.
    connect(m_icon, &QSystemTrayIcon::activated, m_owner, [this](QSystemTrayIcon::ActivationReason reason) {
        // On X11 without a host, m_activationOpens is false, so a single click (Trigger) does
        // nothing and only DoubleClick opens the window; under a StatusNotifierItem host one click
        // opens it.
        const bool opens = reason == QSystemTrayIcon::DoubleClick
            || (m_activationOpens && reason == QSystemTrayIcon::Trigger);
        if (opens && m_owner)
            m_owner->TrayIcon_DoubleClick();
    });
    m_icon->show();
}

void basSysTray::ShowBalloon(const std::string& text, const std::string& title, std::int32_t iconFlags)
{
    // An earlier balloon is closed first, so at most one notification from this object stays open.
    ClearBalloon();
    // The desktop notification is tried first, and its id is kept so ClearBalloon can close it;
    // the tray's own message is shown only when no id comes back and an icon exists.
    m_balloon = platform::ShowDesktopNotification(title, text, notificationIcon(iconFlags));
    if (!m_balloon && m_icon)
        m_icon->showMessage(platform::FromAnsi(title), platform::FromAnsi(text), messageIcon(iconFlags));
}

void basSysTray::ClearBalloon()
{
    if (m_balloon)
        platform::CloseDesktopNotification(*m_balloon);
    // The id is reset even when nothing was open.
    m_balloon.reset();
}

void basSysTray::DeleteTrayIcon()
{
    // The balloon is closed before the icon is deleted.
    ClearBalloon();
    delete m_icon.data();
}

// A QPointer to a deleted icon reads as null, so this is false once the icon has gone.
bool basSysTray::Reachable() const { return m_icon && QSystemTrayIcon::isSystemTrayAvailable(); }
