#pragma once
// The drive poll module's device watcher: while it runs, it reads the name of every device
// that appears. No window or routine of the program starts it.
#include "platform/devices/DeviceNotifications.h"
#include "platform/gui/MessageBoxes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace basUSB {

class DeviceWatcher {
public:
    DeviceWatcher(std::unique_ptr<platform::DeviceNotifications> notifications, platform::MessageBoxes& boxes);
    ~DeviceWatcher();
    DeviceWatcher(const DeviceWatcher&) = delete;
    DeviceWatcher& operator=(const DeviceWatcher&) = delete;

    // -1 when the watch runs; 0 when it could not start, which a message box says with
    // the error number.
    std::int16_t Start();
    // Ends the watch when one runs.
    void Stop();
    bool watching() const { return m_watching; }
    // The name of the device that appeared last, up to its first NUL; empty before any.
    const std::string& lastDevice() const { return m_lastDevice; }

private:
    void DeviceArrived(const std::string& deviceName);

    std::unique_ptr<platform::DeviceNotifications> m_notifications;
    platform::MessageBoxes& m_boxes;
    bool m_watching = false;
    std::string m_lastDevice;
};

} // namespace basUSB
