// Desktop notifications over D-Bus.
#include "platform/gui/DesktopNotifications.h"

#include "platform/gui/AnsiText.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QStringList>
#include <QVariantMap>

namespace platform {

namespace {

    // The same string names both the bus service and its interface.
    const QString Service = QStringLiteral("org.freedesktop.Notifications");

    // A new proxy is built for each call; none is kept between calls.
    QDBusInterface notifications()
    {
        return QDBusInterface(Service, QStringLiteral("/org/freedesktop/Notifications"), Service,
            QDBusConnection::sessionBus());
    }

    // Freedesktop icon-theme names; None gives an empty name, which asks the server for no icon.
    QString iconName(NotificationIcon icon)
    {
        switch (icon) {
        case NotificationIcon::Information:
            return QStringLiteral("dialog-information");
        case NotificationIcon::Warning:
            return QStringLiteral("dialog-warning");
        case NotificationIcon::Error:
            return QStringLiteral("dialog-error");
        case NotificationIcon::None:
            break;
        }
        return {};
    }

}

bool DesktopNotificationsAvailable()
{
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus != nullptr && bus->isServiceRegistered(Service);
}

std::optional<std::uint32_t> ShowDesktopNotification(
    const std::string& title, const std::string& text, NotificationIcon icon)
{
    // Checked first, so a missing service gives nothing without a call being made.
    if (!DesktopNotificationsAvailable())
        return std::nullopt;
    QDBusInterface service = notifications();
    // Notify's arguments in order: application name, the id to replace (0 asks for a new
    // notification), icon, summary, body, no actions, no hints, and timeout -1, which leaves the
    // expiry to the server.
    const QDBusReply<std::uint32_t> reply = service.call(QStringLiteral("Notify"), QStringLiteral("Orvalis Antivirus"),
        std::uint32_t { 0 }, iconName(icon), FromAnsi(title), FromAnsi(text), QStringList(), QVariantMap(),
        std::int32_t { -1 });
    // An error reply gives nothing in place of an id.
    if (!reply.isValid())
        return std::nullopt;
    return reply.value();
}

void CloseDesktopNotification(std::uint32_t id)
{
    QDBusInterface service = notifications();
    // The reply is not looked at.
    service.call(QStringLiteral("CloseNotification"), id);
}

} // namespace platform
