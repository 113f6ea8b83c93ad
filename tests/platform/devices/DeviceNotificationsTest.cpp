// The udev watch on the system's device manager. The test announces made-up devices as the
// device manager does, on a network namespace of its own, so no other listener of the
// machine hears them; without the rights for that namespace it only starts and stops.
#include "platform/devices/DeviceNotifications.h"
#include "tests/support/WaitFor.h"

#include <arpa/inet.h>
#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// The device manager's announcement: its header, then NUL-ended KEY=value properties.
struct AnnouncementHeader {
    // Filled by copying 8 bytes from the literal, so it holds the seven letters and the ending
    // NUL.
    std::array<char, 8> prefix;
    // The magic is the one field put in network byte order; the sizes and offsets below stay in
    // host order.
    std::uint32_t magic;
    // The header size and the properties offset are both the header's own size, so the properties
    // start right after it in the datagram.
    std::uint32_t headerSize;
    std::uint32_t propertiesOffset;
    std::uint32_t propertiesLength;
    // Left zero by the value-initialisation in announce.
    std::array<std::uint32_t, 4> filters;
};

// The netlink multicast group mask the announcements are sent to; the watch hears only messages
// sent to a group it has joined.
constexpr std::uint32_t DeviceManagerGroup = 2;

// Sends made-up device announcements on its own kobject-uevent netlink socket, which it closes on
// destruction, hence not copyable.
class Announcer {
public:
    Announcer() : m_socket(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT))
    {
        sockaddr_nl self {};
        self.nl_family = AF_NETLINK;
        // A zero port id lets the kernel pick one; a failed socket or bind leaves -1, and announce
        // then returns false because sendmsg fails.
        if (m_socket >= 0 && bind(m_socket, reinterpret_cast<sockaddr*>(&self), sizeof self) != 0)
            m_socket = -1;
    }
    ~Announcer()
    {
        if (m_socket >= 0)
            close(m_socket);
    }
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    bool announce(const std::string& action, const std::string& devpath, const std::string& node)
    {
        // Shared by every Announcer in the run, so each announcement gets the next SEQNUM: 1, 2, 3
        // and so on.
        static int sequence = 0;
        // Adding '\0' to a std::string appends a real NUL, so each KEY=value ends with one as the
        // format needs.
        std::string properties = "ACTION=" + action + '\0' + "DEVPATH=" + devpath + '\0' + "SUBSYSTEM=block" + '\0'
            + "SEQNUM=" + std::to_string(++sequence) + '\0';
        // An empty node leaves DEVNAME out; the watch then names the device by /sys plus its
        // DEVPATH.
        if (!node.empty())
            properties += "DEVNAME=" + node + '\0';
        AnnouncementHeader header {};
        std::memcpy(header.prefix.data(), "libudev", 8);
        header.magic = htonl(0xfeedcafe);
        header.headerSize = sizeof header;
        header.propertiesOffset = sizeof header;
        header.propertiesLength = static_cast<std::uint32_t>(properties.size());
        sockaddr_nl group {};
        group.nl_family = AF_NETLINK;
        group.nl_groups = DeviceManagerGroup;
        // Two gather buffers send the header and the properties as one datagram without joining
        // them first.
        std::array<iovec, 2> parts { { { &header, sizeof header }, { properties.data(), properties.size() } } };
        msghdr message {};
        message.msg_name = &group;
        message.msg_namelen = sizeof group;
        message.msg_iov = parts.data();
        message.msg_iovlen = parts.size();
        // True only when the whole datagram went out, header and properties together.
        return sendmsg(m_socket, &message, 0) == static_cast<ssize_t>(sizeof header + properties.size());
    }

private:
    int m_socket;
};

TEST(DeviceNotifications, TellsEachDeviceThatArrivesByItsNodeOrItsPlaceUntilStopped)
{
    // Fails without the rights for a new namespace; the test then skips.
    if (unshare(CLONE_NEWNET) != 0)
        GTEST_SKIP() << "needs a network namespace of its own (root)";
    // Opened after unshare, so its socket belongs to the new namespace where the announcements are
    // sent.
    const auto notifications = platform::OpenDeviceNotifications();
    std::vector<std::string> told;
    ASSERT_EQ(notifications->start([&](const std::string& name) { told.push_back(name); }), 0);
    Announcer announcer;
    // Of these four, only the two adds are told: one with a node as /dev/orvalis0, one without as
    // /sys/devices/virtual/block/nonode; remove and change are not.
    ASSERT_TRUE(announcer.announce("add", "/devices/virtual/block/orvalis0", "orvalis0"));
    ASSERT_TRUE(announcer.announce("remove", "/devices/virtual/block/orvalis1", "orvalis1"));
    ASSERT_TRUE(announcer.announce("change", "/devices/virtual/block/orvalis2", "orvalis2"));
    ASSERT_TRUE(announcer.announce("add", "/devices/virtual/block/nonode", ""));
    const std::vector<std::string> expected { "/dev/orvalis0", "/sys/devices/virtual/block/nonode" };
    EXPECT_TRUE(ovtest::WaitFor([&] { return told.size() >= expected.size(); }, 5000));
    // An always-false condition simply waits out the 200, so a late extra name would show up in
    // the check below.
    ovtest::WaitFor([] { return false; }, 200);
    EXPECT_EQ(told, expected);

    notifications->stop();
    // Sent after stop, it must not reach the callback.
    ASSERT_TRUE(announcer.announce("add", "/devices/virtual/block/orvalis3", "orvalis3"));
    ovtest::WaitFor([] { return false; }, 200);
    EXPECT_EQ(told, expected);
    // Started again, it hears the next one.
    ASSERT_EQ(notifications->start([&](const std::string& name) { told.push_back(name); }), 0);
    ASSERT_TRUE(announcer.announce("add", "/devices/virtual/block/orvalis4", "orvalis4"));
    EXPECT_TRUE(ovtest::WaitFor([&] { return told.size() == expected.size() + 1; }, 5000));
    EXPECT_EQ(told.back(), "/dev/orvalis4");
}

// A second stop after the first does nothing harmful, and start still returns 0 afterwards; this
// runs without a namespace of its own.
TEST(DeviceNotifications, AWatchStartsStopsTwiceAndStartsAgain)
{
    const auto notifications = platform::OpenDeviceNotifications();
    ASSERT_EQ(notifications->start([](const std::string&) { }), 0);
    notifications->stop();
    notifications->stop();
    EXPECT_EQ(notifications->start([](const std::string&) { }), 0);
}

} // namespace
