// The drive poll module's routines on their own: the highest removable letter stored as
// seen, and the device watcher on a scripted source of device notifications.
#include "platform/Drives.h"
#include "shell/basUSB.h"
#include "shell/basUSBDeviceWatcher.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

struct StoreCase {
    const char* name;
    const char* table;
    // Zero is also what a table with no polled removable drive leaves behind.
    char stored; // 0 for none
};

class StoreHighestRemovableDrive : public testing::TestWithParam<StoreCase> { };

TEST_P(StoreHighestRemovableDrive, StoresTheHighestPolledLetterAndTakesThoseDrivesAsSeen)
{
    const auto table = platform::DriveTable::fromText(GetParam().table);
    RemovableDriveState state;
    // Preset to 'T' so the "None" case shows that storing overwrites the letter with 0 rather than
    // keeping the old one.
    state.LastRemovableDrive = 'T';
    basUSB::StoreHighestRemovableDrive(state, table);
    EXPECT_EQ(state.LastRemovableDrive, GetParam().stored);
    // After storing, polling the same table finds nothing new and returns 0.
    EXPECT_EQ(basUSB::FindNewRemovableDrive(state, table), 0);
}

// The fourth argument names each instantiated test after its case's name field.
INSTANTIATE_TEST_SUITE_P(Tables, StoreHighestRemovableDrive,
    testing::Values(StoreCase { "None", "C: / fixed\n", 0 },
        StoreCase { "Two", "C: / fixed\nE: /media/e removable\nG: /media/g removable\n", 'G' },
        StoreCase { "OutsideCToUIsNotPolled", "A: /media/a removable\nD: /media/d removable\nV: /media/v removable\n", 'D' },
        StoreCase { "FixedAndOpticalAreNot", "C: / fixed\nF: /media/f removable\nH: /media/h cdrom\nK: /k fixed\n", 'F' }),
    [](const testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

TEST(StoreHighestRemovableDriveThenPoll, ADriveThatComesLaterIsNewEvenBelowTheStoredLetter)
{
    RemovableDriveState state;
    basUSB::StoreHighestRemovableDrive(state, platform::DriveTable::fromText("G: /media/g removable\n"));
    const auto later = platform::DriveTable::fromText("E: /media/e removable\nG: /media/g removable\n");
    // E: is below the stored G:, yet it is reported as new (-1) and becomes the stored letter.
    EXPECT_EQ(basUSB::FindNewRemovableDrive(state, later), -1);
    EXPECT_EQ(state.LastRemovableDrive, 'E');
}

// Device notifications that the test hands over by hand.
class ScriptedDevices final : public platform::DeviceNotifications {
public:
    // Keeps references to the fixture's counters and callback slot, so the fixture still sees them
    // after the watcher takes ownership of this object; the fixture must outlive the watcher.
    explicit ScriptedDevices(int startError, int& starts, int& stops, std::function<void(const std::string&)>& arrived)
        : m_startError(startError), m_starts(starts), m_stops(stops), m_arrived(arrived)
    {
    }

    // Counts every start. Only a zero error hands the callback to the fixture, so after a failed
    // start there is nothing to fire.
    int start(std::function<void(const std::string& deviceName)> arrived) override
    {
        ++m_starts;
        if (m_startError == 0)
            m_arrived = std::move(arrived);
        return m_startError;
    }

    void stop() override
    {
        ++m_stops;
        // Clearing the slot lets the test check that no callback survives Stop.
        m_arrived = nullptr;
    }

private:
    int m_startError;
    int& m_starts;
    int& m_stops;
    std::function<void(const std::string&)>& m_arrived;
};

class DeviceWatcher : public testing::Test {
protected:
    std::unique_ptr<basUSB::DeviceWatcher> watcherStartingWith(int startError)
    {
        // Each watcher gets fresh scripted notifications but shares the fixture's counters and
        // message boxes.
        return std::make_unique<basUSB::DeviceWatcher>(
            std::make_unique<ScriptedDevices>(startError, starts, stops, arrive), boxes);
    }

    ovtest::ScriptedMessageBoxes boxes;
    int starts = 0;
    int stops = 0;
    std::function<void(const std::string&)> arrive;
};

TEST_F(DeviceWatcher, ReadsEachArrivingDevicesNameUntilItStops)
{
    const auto owned = watcherStartingWith(0);
    basUSB::DeviceWatcher& watcher = *owned;
    // A successful Start returns -1, and a failed one returns 0 (see the failing-start test).
    EXPECT_EQ(watcher.Start(), -1);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(watcher.watching());
    ASSERT_TRUE(arrive);
    arrive("/dev/sdb1");
    EXPECT_EQ(watcher.lastDevice(), "/dev/sdb1");
    // Seventeen bytes: "/dev/sdc" (8), a NUL, and "/dev/sdd" (8). Only the part before the first
    // NUL is kept as the device name.
    arrive(std::string("/dev/sdc\0/dev/sdd", 17));
    EXPECT_EQ(watcher.lastDevice(), "/dev/sdc");

    watcher.Stop();
    // The second Stop does nothing, so stops stays at 1.
    watcher.Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(watcher.watching());
    EXPECT_FALSE(arrive);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DeviceWatcher, AStartThatFailsSaysSoWithTheErrorNumberAndHoldsNothing)
{
    {
        const auto watcher = watcherStartingWith(13);
        EXPECT_EQ(watcher->Start(), 0);
        EXPECT_FALSE(watcher->watching());
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The message carries the error number the start returned.
    EXPECT_EQ(boxes.shown[0].text, "RegisterDeviceNotification failed: 13");
    EXPECT_EQ(boxes.shown[0].title, "Orvalis");
    EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
    // Nothing was held, so nothing is let go.
    EXPECT_EQ(stops, 0);
}

} // namespace
