// The device watcher of the drive poll module.
#include "shell/basUSBDeviceWatcher.h"

#include "engine/flags/OvFlags.h"
#include "shell/ProgramTitle.h"

namespace basUSB {

DeviceWatcher::DeviceWatcher(
    std::unique_ptr<platform::DeviceNotifications> notifications, platform::MessageBoxes& boxes)
    : m_notifications(std::move(notifications))
    , m_boxes(boxes)
{
}

DeviceWatcher::~DeviceWatcher() { Stop(); }

std::int16_t DeviceWatcher::Start()
{
    // Stopping first keeps at most one registration when Start is called again.
    Stop();
    // The callback captures this; the destructor's Stop ends the registration before the watcher
    // goes.
    const int error = m_notifications->start([this](const std::string& deviceName) { DeviceArrived(deviceName); });
    // Any nonzero code is a failure, and m_watching then stays false, so Stop will not call stop.
    if (error != 0) {
        m_boxes.show(
            nullptr, "RegisterDeviceNotification failed: " + std::to_string(error), ProgramTitle, platform::vbOKOnly);
        return OvFalse;
    }
    m_watching = true;
    return OvTrue;
}

void DeviceWatcher::Stop()
{
    if (!m_watching)
        return;
    m_notifications->stop();
    m_watching = false;
}

void DeviceWatcher::DeviceArrived(const std::string& deviceName)
{
    // When the name holds no NUL, find gives npos and the whole name is kept.
    m_lastDevice = deviceName.substr(0, deviceName.find('\0'));
}

} // namespace basUSB
