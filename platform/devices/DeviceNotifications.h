#pragma once
// Device notifications: a watch that tells of every device that appears on the system,
// by its name.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class DeviceNotifications {
public:
    virtual ~DeviceNotifications() = default;
    // Starts the watch of devices of every kind: 0, or the error number that stopped it.
    // Arrivals are told on the thread's event loop until stop.
    virtual int start(std::function<void(const std::string& deviceName)> arrived) = 0;
    // Ends the watch; nothing more is told. A watch that does not run is left as it is.
    virtual void stop() = 0;
};

// The system's device manager: a udev monitor of every subsystem, which tells a device by
// its device node, or by its place in /sys when it has none.
std::unique_ptr<DeviceNotifications> OpenDeviceNotifications();

} // namespace platform
