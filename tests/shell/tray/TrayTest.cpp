// The tray icon on a real desktop stack. StatusNotifier*: on a private session bus with
// the stand-in tray host and notification server, the icon registers as an item whose
// tooltip and menu read back over the bus, and balloons arrive as notifications.
// X11*: in the X11 tray of a tray host under Xvfb, a right click opens the menu, and
// the screenshots of the tray menu, the Setting page and the About window are taken.
// Each suite skips itself when the wrapper script did not give it its bus or display.
#include "shell/DesktopPageServices.h"
#include "shell/DesktopProtectionServices.h"
#include "shell/SettingCheckBox.h"
#include "shell/basMain.h"
#include "shell/frIcon.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ovtest::ShellHarness;
using ovtest::WaitFor;

// The item lives in this process, so its calls are answered only while events run: the
// test asks through a connection of its own and lets events run until the reply is in.
QDBusMessage call(const QDBusMessage& message)
{
    static QDBusConnection reader = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("reader"));
    QDBusPendingCall pending = reader.asyncCall(message);
    WaitFor([&pending] { return pending.isFinished(); });
    return pending.reply();
}

QVariant property(const QString& service, const QString& path, const QString& interface, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << name;
    const QDBusMessage reply = call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// One menu entry of a com.canonical.dbusmenu layout, written as in the shell's tray
// menu tests: caption, "-" for a separator, "[x]"/"[ ]" before check items,
// "(hidden)" after invisible ones, and a submenu's entries after "Caption >".
void readLayout(const QDBusArgument& argument, std::vector<std::string>& out, bool top)
{
    int id = 0;
    QVariantMap properties;
    argument.beginStructure();
    argument >> id;
    argument >> properties;
    std::vector<std::string> children;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        readLayout(child.variant().value<QDBusArgument>(), children, false);
    }
    argument.endArray();
    argument.endStructure();
    if (top) {
        out = children;
        return;
    }
    std::string text = properties.value(QStringLiteral("type")).toString() == QLatin1String("separator")
        ? "-"
        : properties.value(QStringLiteral("label")).toString().toStdString();
    if (properties.value(QStringLiteral("toggle-type")).toString() == QLatin1String("checkmark"))
        text = (properties.value(QStringLiteral("toggle-state")).toInt() == 1 ? "[x] " : "[ ] ") + text;
    if (properties.contains(QStringLiteral("visible")) && !properties.value(QStringLiteral("visible")).toBool())
        text += " (hidden)";
    if (properties.value(QStringLiteral("children-display")).toString() == QLatin1String("submenu")) {
        text += " >";
        for (const auto& child : children)
            text += " " + child + ";";
    }
    out.push_back(text);
}

bool WatcherOnTheBus()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

class StatusNotifier : public testing::Test {
protected:
    static bool OnBusAndDisplay()
    {
        return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && qEnvironmentVariableIsSet("DISPLAY");
    }

    // Qt decides once in a process, at the first tray question, whether the desktop's
    // tray is the one on the bus, and says yes only while a watcher is there. Decide it
    // here with the stand-in running, so that no test depends on which ran first; a tray
    // that comes later is then a tray host that starts anew.
    static void SetUpTestSuite()
    {
        if (!OnBusAndDisplay())
            return;
        QProcess standin;
        standin.start(QStringLiteral(OV_TRAY_STANDIN), {});
        WaitFor(WatcherOnTheBus);
        QSystemTrayIcon::isSystemTrayAvailable();
        Stop(standin);
    }

    void SetUp() override
    {
        if (!OnBusAndDisplay())
            GTEST_SKIP() << "runs under dbus-run-session and Xvfb (ctest's tray.StatusNotifierItem)";
        harness.realProtection = &protection;
    }
    void TearDown() override { Stop(standin); }

    // Gone from the bus too, so the next stand-in is not taken for this one.
    static void Stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished();
        WaitFor([] { return !WatcherOnTheBus(); });
    }

    void startStandIn()
    {
        standin.start(QStringLiteral(OV_TRAY_STANDIN), {});
        ASSERT_TRUE(WaitFor(WatcherOnTheBus));
    }

    QStringList registeredItems() const
    {
        return property(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
            QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("RegisteredStatusNotifierItems"))
            .toStringList();
    }

    QString waitForItem()
    {
        WaitFor([this] { return !registeredItems().isEmpty(); });
        return registeredItems().value(0);
    }

    QStringList notifications() const
    {
        QDBusInterface record(QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.orvalis.TestRecord"));
        return QDBusReply<QStringList>(record.call(QStringLiteral("Notifications"))).value();
    }

    ShellHarness harness;
    DesktopProtectionServices protection;
    QProcess standin;
};

TEST_F(StatusNotifier, TheItemRegistersWithItsTooltipAndMenu)
{
    startStandIn();
    basMain::Main(harness.program(), "/U");
    const QString item = waitForItem();
    ASSERT_FALSE(item.isEmpty());
    const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

    const QDBusArgument tooltip = property(item, QStringLiteral("/StatusNotifierItem"), itemInterface,
        QStringLiteral("ToolTip"))
                                      .value<QDBusArgument>();
    QString iconName, title, description;
    tooltip.beginStructure();
    tooltip >> iconName;
    tooltip.beginArray();
    while (!tooltip.atEnd()) {
        int width = 0, height = 0;
        QByteArray pixels;
        tooltip.beginStructure();
        tooltip >> width >> height >> pixels;
        tooltip.endStructure();
    }
    tooltip.endArray();
    tooltip >> title >> description;
    tooltip.endStructure();
    EXPECT_EQ(title, "Orvalis Antivirus");

    const QString menuPath
        = property(item, QStringLiteral("/StatusNotifierItem"), itemInterface, QStringLiteral("Menu"))
              .value<QDBusObjectPath>()
              .path();
    QDBusMessage getLayout = QDBusMessage::createMethodCall(
        item, menuPath, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
    getLayout << 0 << -1 << QStringList();
    const QDBusMessage reply = call(getLayout);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    std::vector<std::string> layout;
    readLayout(reply.arguments().at(1).value<QDBusArgument>(), layout, true);
    EXPECT_EQ(layout,
        (std::vector<std::string> { "Open Orvalis Interface", "-", "[x] Run on Start-Up", "[x] Enable OV-Protection",
            "-",
            "Tools > Folder Lock; Fix Document; Process Manager; Startup Manager; On Screen Keyboard; Sheltrix;",
            "Setting (hidden)", "About", "Cancel Menu", "-", "Exit Aplication" }));
}

TEST_F(StatusNotifier, ABalloonArrivesAsANotificationAndTheNextReplacesIt)
{
    startStandIn();
    basMain::Main(harness.program(), "/U");
    waitForItem();
    protection.ShowBalloon(harness.program(), "New Removeable Disk Detected", "Information", 1);
    protection.ShowBalloon(harness.program(), "Second", "Warning", 2);
    EXPECT_EQ(notifications(),
        (QStringList { "Orvalis Antivirus|0|dialog-information|Information|New Removeable Disk Detected|-1",
            "Orvalis Antivirus|0|dialog-warning|Warning|Second|-1" }));
    QDBusInterface record(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.orvalis.TestRecord"));
    EXPECT_EQ(QDBusReply<QStringList>(record.call(QStringLiteral("Closed"))).value(), QStringList { "1" });
}

TEST_F(StatusNotifier, ActivationStandsInForTheDoubleClick)
{
    startStandIn();
    basMain::Main(harness.program(), "");
    const QString item = waitForItem();
    frMain& window = harness.program().mainWindow();
    window.showMinimized();
    ASSERT_TRUE(WaitFor([&window] { return window.isMinimized(); }));
    QDBusMessage activate = QDBusMessage::createMethodCall(
        item, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
    activate << 10 << 10;
    call(activate);
    EXPECT_TRUE(WaitFor([&window] { return !window.isMinimized(); }));
}

TEST_F(StatusNotifier, ATrayThatComesLaterGetsTheIcon)
{
    basMain::Main(harness.program(), "/U");
    // No tray yet: the window is there to reach the program, minimised.
    EXPECT_TRUE(harness.program().mainWindow().isVisible());
    EXPECT_FALSE(protection.TrayIconReachable(harness.program()));
    startStandIn();
    EXPECT_FALSE(waitForItem().isEmpty());
    EXPECT_TRUE(WaitFor([this] { return protection.TrayIconReachable(harness.program()); }));
}

class X11 : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs under Xvfb with a tray host (ctest's tray.X11Tray)";
        harness.realProtection = &protection;
        QDir().mkpath(QStringLiteral(OV_SCREENSHOT_DIR));
    }

    static void save(const QPixmap& picture, const char* name)
    {
        EXPECT_TRUE(picture.save(QStringLiteral(OV_SCREENSHOT_DIR "/") + QString::fromLatin1(name))) << name;
    }

    // The X window that shows the icon: the tray host embeds it where Qt says it is. The
    // clicks go to it as window events, which a host's embedded icon takes.
    static QString iconWindow(const QRect& geometry)
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--classname"), QCoreApplication::applicationName() });
        search.waitForFinished();
        const QString wanted = QStringLiteral("Position: %1,%2").arg(geometry.x()).arg(geometry.y());
        for (const QString& id : QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            QProcess where;
            where.start(QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"), id });
            where.waitForFinished();
            const QString text = QString::fromLatin1(where.readAllStandardOutput());
            if (text.contains(wanted)
                && text.contains(QStringLiteral("Geometry: %1x%2").arg(geometry.width()).arg(geometry.height())))
                return id;
        }
        return {};
    }

    static void xdotool(const QStringList& arguments)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
    }

    ShellHarness harness;
    DesktopProtectionServices protection;
};

TEST_F(X11, TrayRightClickOpensTheMenu)
{
    ASSERT_TRUE(WaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    basMain::Main(harness.program(), "/U");
    frRTP& tray = harness.program().protectionWindow();
    EXPECT_FALSE(harness.program().mainWindow().isVisible());
    const auto* icon = tray.findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(WaitFor([icon] { return icon->geometry().isValid() && icon->geometry().width() > 0; }));
    QString window;
    ASSERT_TRUE(WaitFor([&window, icon] {
        window = iconWindow(icon->geometry());
        return !window.isEmpty();
    }));

    xdotool({ "click", "--window", window, "3" });
    ASSERT_TRUE(WaitFor([&tray] { return tray.mnFile->isVisible(); }));
    WaitFor([] { return false; }, 500);
    save(QGuiApplication::primaryScreen()->grabWindow(0), "tray-menu.png");
    EXPECT_TRUE(tray.mnFile->geometry().intersects(QGuiApplication::primaryScreen()->geometry()));
    tray.mnHelp->trigger();
    tray.mnFile->hide();

    // A single left click does nothing.
    xdotool({ "click", "--window", window, "1" });
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(harness.program().mainWindow().isVisible());
    EXPECT_FALSE(tray.mnFile->isVisible());
}

TEST_F(X11, SettingPageAfterASave)
{
    basMain::Main(harness.program(), "");
    frMain& window = harness.program().mainWindow();
    window.dcButton3_Click();
    for (const auto& [which, value] : { std::pair { Switch::ExtensionFilter, 1 }, std::pair { Switch::SizeFilter, 0 },
             std::pair { Switch::Heuristics, 2 }, std::pair { Switch::Protection, 1 } })
        window.switchBox(which).setValue(value);
    window.cmdSSet->click();
    ASSERT_EQ(harness.boxes.shown.size(), 1u);
    EXPECT_EQ(harness.boxes.shown[0].text, "Done !");
    WaitFor([] { return false; }, 300);
    save(window.grab(), "setting-page-after-save.png");
}

TEST_F(X11, AboutWindowPages)
{
    DesktopPageServices pages;
    pages.ShowAbout(harness.program(), false);
    frIcon* about = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        about = about ? about : qobject_cast<frIcon*>(widget);
    ASSERT_NE(about, nullptr);
    WaitFor([] { return false; }, 300);
    save(about->grab(), "about-page.png");
    about->kvbutton3->click();
    about->Timer1->stop();
    for (int tick = 0; tick < 150; ++tick)
        about->Timer1_Timer();
    WaitFor([] { return false; }, 200);
    save(about->grab(), "about-credits-mid-scroll.png");
    about->close();
}

} // namespace
