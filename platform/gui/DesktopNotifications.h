#pragma once
// Balloon messages through the desktop's notification service
// (org.freedesktop.Notifications on the session bus).
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

enum class NotificationIcon { None, Information, Warning, Error };

// True when a notification service is on the bus.
bool DesktopNotificationsAvailable();
// Shows a notification; the id it got, or nothing when no service took it. Texts are
// one character per byte (Windows-1252).
std::optional<std::uint32_t> ShowDesktopNotification(
    const std::string& title, const std::string& text, NotificationIcon icon);
void CloseDesktopNotification(std::uint32_t id);

} // namespace platform
