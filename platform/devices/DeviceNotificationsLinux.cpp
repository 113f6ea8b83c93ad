// Device notifications from udev's monitor.
#include "platform/devices/DeviceNotifications.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <libudev.h>

namespace platform {

namespace {

    // Watches udev for new devices: start builds a udev context, a monitor and a QSocketNotifier
    // on the monitor's socket, and each time the socket is readable, receive takes one device and
    // reports it if it was added; stop takes all of this down, and the destructor calls stop.
    class UdevNotifications final : public DeviceNotifications {
    public:
        ~UdevNotifications() override { stop(); }

        int start(std::function<void(const std::string& deviceName)> arrived) override
        {
            // A second start first drops the earlier watch and its listener.
            stop();
            // Cleared so that failed() can tell whether the failing udev call set errno itself.
            errno = 0;
            m_udev = udev_new();
            if (!m_udev)
                return failed(ENOMEM);
            // Devices as the device manager announces them once their nodes are ready.
            m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
            if (!m_monitor)
                return failed(EIO);
            // The call returns a negative error number, so it is negated to give the positive one
            // that start returns.
            if (const int result = udev_monitor_enable_receiving(m_monitor); result < 0)
                return failed(-result);
            m_notifier = std::make_unique<QSocketNotifier>(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read);
            // The notifier is also the connection's context object, so resetting it in stop cuts
            // the connection and receive cannot run after stop.
            QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { receive(); });
            // The listener is set only once every step has succeeded, so a failed start leaves
            // none.
            m_arrived = std::move(arrived);
            return 0;
        }

        void stop() override
        {
            // The notifier goes first, so the socket is no longer watched once the monitor that
            // owns it is released.
            m_notifier.reset();
            m_arrived = nullptr;
            if (m_monitor)
                udev_monitor_unref(m_monitor);
            if (m_udev)
                udev_unref(m_udev);
            m_monitor = nullptr;
            m_udev = nullptr;
        }

    private:
        // The error the last call left, or the given one when it left none.
        int failed(int otherwise)
        {
            // errno is read before stop, because the unref calls in stop may change it.
            const int error = errno != 0 ? errno : otherwise;
            stop();
            return error;
        }

        void receive()
        {
            udev_device* device = udev_monitor_receive_device(m_monitor);
            if (!device)
                return;
            const char* action = udev_device_get_action(device);
            const char* node = udev_device_get_devnode(device);
            const char* name = node ? node : udev_device_get_syspath(device);
            // Only "add" events that have a node or a sys path are told; "remove", "change" and
            // others are read and dropped.
            const bool added = action && std::strcmp(action, "add") == 0 && name;
            // The name is copied before unref because it points into the device, which unref may
            // free.
            const std::string deviceName = added ? name : "";
            udev_device_unref(device);
            // Told last, from a copy: the listener may stop the watch.
            if (const auto arrived = m_arrived; added && arrived)
                arrived(deviceName);
        }

        udev* m_udev = nullptr;
        udev_monitor* m_monitor = nullptr;
        std::unique_ptr<QSocketNotifier> m_notifier;
        std::function<void(const std::string&)> m_arrived;
    };

} // namespace

std::unique_ptr<DeviceNotifications> OpenDeviceNotifications() { return std::make_unique<UdevNotifications>(); }

} // namespace platform
