// The browser window on the real engine against a web server on 127.0.0.1: history by
// address and title, Stop while the server holds its reply, a self-signed certificate,
// permission requests, pages' new windows, a download link, and a session that leaves
// the home folder as it was. Also the browser's place when the window is resized.
#include "tools/safe-desktop/frmInternet.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitFor.h"
#include "tests/tools/safe-desktop/BrowsingSite.h"
#include "tests/tools/safe-desktop/Desktop.h"
#include "tools/safe-desktop/PictureBox.h"
#include "tools/safe-desktop/SafeBrowserPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using ovtest::Click;
using ovtest::LocalWebServer;
using ovtest::UrlOf;
using ovtest::WaitFor;

namespace {

// One browser window as the desktop opens it, driven through its address box and buttons.
class Browser {
public:
    // The spy is tied to the view's loadFinished before the window is shown, so it can catch the
    // first load.
    Browser()
        : loads(window.WebBrowser1(), &QWebEngineView::loadFinished)
    {
        window.show();
    }

    QWebEngineView* view() const { return window.WebBrowser1(); }

    // Types the address, presses Go and waits for the load to end; its outcome.
    bool go(const QUrl& url)
    {
        // Sets the address box text. Button3 is the Go button, as the Stop test's use of it shows.
        window.Text1()->setText(url.toString());
        return press(window.Button3());
    }
    // Presses a button and waits for the load it starts to end; its outcome.
    bool press(QWidget* button)
    {
        // Cleared first so that an earlier load's signal is not taken as this click's result.
        loads.clear();
        Click(button);
        // A timeout counts as a failed load.
        if (!WaitFor([this] { return !loads.isEmpty(); }))
            return false;
        // The first argument of loadFinished is the load's success flag.
        return loads.takeFirst().at(0).toBool();
    }
    QString script(const QString& code)
    {
        // runJavaScript answers asynchronously, so the callback fills these and the wait spins
        // until it has run. On a timeout the result stays empty.
        QString result;
        bool done = false;
        view()->page()->runJavaScript(code, [&](const QVariant& value) {
            result = value.toString();
            done = true;
        });
        WaitFor([&] { return done; });
        return result;
    }

    // Declared before loads because loads is built from window's view. Members are initialised in
    // declaration order.
    frmInternet window;
    QSignalSpy loads;
};

// The download notices on the screen.
std::vector<QMessageBox*> Notices()
{
    std::vector<QMessageBox*> shown;
    // Only visible message boxes count, so a notice that has been closed drops out of the list.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            shown.push_back(box);
    }
    return shown;
}

// Every file and folder under a root with its size, to compare before and after.
std::map<std::string, std::uintmax_t> Snapshot(const std::filesystem::path& root)
{
    std::map<std::string, std::uintmax_t> entries;
    // The error_code overloads keep the walk from throwing. This matters when an entry vanishes
    // during the walk or the root cannot be opened. An unopenable root gives an empty map.
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const bool file = it->is_regular_file(error);
        // Folders and other non-files record size 0. Comparing two maps therefore catches added or
        // removed entries and changed file sizes.
        entries[it->path().string()] = file ? it->file_size(error) : 0;
    }
    return entries;
}

} // namespace

TEST(frmInternet, BackAndForwardReturnToEachPageByAddressAndTitle)
{
    LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    Browser browser;
    const QUrl start = browser.view()->url();
    // With no history yet, Back and Forward start no load, so plain clicks are used instead of
    // press, which would wait for a load.
    Click(browser.window.Button1());
    Click(browser.window.Button2());
    EXPECT_EQ(browser.view()->url(), start);

    ASSERT_TRUE(browser.go(UrlOf(server, "/a")));
    ASSERT_TRUE(browser.go(UrlOf(server, "/b")));
    EXPECT_EQ(browser.view()->title(), ovtest::PageTitle("/b"));

    ASSERT_TRUE(browser.press(browser.window.Button1()));
    EXPECT_EQ(browser.view()->url(), UrlOf(server, "/a"));
    EXPECT_EQ(browser.view()->title(), ovtest::PageTitle("/a"));
    ASSERT_TRUE(browser.press(browser.window.Button2()));
    EXPECT_EQ(browser.view()->url(), UrlOf(server, "/b"));
    EXPECT_EQ(browser.view()->title(), ovtest::PageTitle("/b"));
    // The picture box under a button does what the button does.
    ASSERT_TRUE(browser.press(browser.window.cmdBack()));
    EXPECT_EQ(browser.view()->url(), UrlOf(server, "/a"));
    EXPECT_TRUE(Notices().empty());
}

TEST(frmInternet, TheAddressBoxKeepsItsTextAtStartAndFollowsAFollowedLink)
{
    LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    Browser browser;
    // A predicate that is never true makes this a plain 500 ms wait, giving any start-up load time
    // to overwrite the address box.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(browser.window.Text1()->text(), QStringLiteral("Http:\\\\"));

    ASSERT_TRUE(browser.go(UrlOf(server, "/links")));
    // The link is clicked from script, so the wait is on the view's address rather than on
    // loadFinished.
    browser.script(QStringLiteral("document.getElementById('next').click();"));
    ASSERT_TRUE(WaitFor([&] { return browser.view()->url() == UrlOf(server, "/b"); }));
    EXPECT_EQ(browser.window.Text1()->text(), UrlOf(server, "/b").toString());
}

TEST(frmInternet, StopEndsALoadWhoseReplyTheServerHolds)
{
    LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    Browser browser;
    ASSERT_TRUE(browser.go(UrlOf(server, "/a")));

    // Go is clicked by hand rather than through press, since press would wait for a load the
    // server holds back.
    browser.loads.clear();
    browser.window.Text1()->setText(UrlOf(server, "/slow").toString());
    Click(browser.window.Button3());
    // Stop is pressed only once the server has received the slow request, so the load is still
    // open when it stops.
    ASSERT_TRUE(WaitFor([&] { return ovtest::TimesAsked(server, "/slow") == 1; }));
    Click(browser.window.Button4());
    ASSERT_TRUE(WaitFor([&] { return !browser.loads.isEmpty(); }, 5000));
    EXPECT_FALSE(browser.loads.takeFirst().at(0).toBool());
    // The stopped load reports failure, and the view still shows the page loaded before.
    EXPECT_EQ(browser.view()->title(), ovtest::PageTitle("/a"));
}

TEST(frmInternet, ASelfSignedCertificateIsRefusedBeforeAnyRequest)
{
    LocalWebServer server(ovtest::SelfSignedCertificate(), ovtest::SelfSignedKey());
    ovtest::ServeBrowsingSite(server);
    Browser browser;
    EXPECT_FALSE(browser.go(UrlOf(server, "/secret")));
    // The refused certificate fails the load before any request reaches the server.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_NE(browser.view()->title(), ovtest::PageTitle("/secret"));
}

TEST(frmInternet, PermissionRequestsAreDenied)
{
    LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    Browser browser;
    ASSERT_TRUE(browser.go(UrlOf(server, "/a")));
    browser.script(
        QStringLiteral("Notification.requestPermission().then(p => document.title = 'notifications ' + p);"
                       "navigator.geolocation.getCurrentPosition(() => document.body.dataset.where = 'given',"
                       " e => document.body.dataset.where = 'refused ' + e.code);"));
    // The notification request resolves with "denied" rather than waiting for a user's answer.
    EXPECT_TRUE(WaitFor([&] { return browser.view()->title() == QLatin1String("notifications denied"); }));
    // 1 is PERMISSION_DENIED.
    EXPECT_TRUE(WaitFor([&] { return browser.script(QStringLiteral("document.body.dataset.where")) == "refused 1"; }));
}

TEST(frmInternet, APagesNewWindowOpensInTheSameView)
{
    LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    Browser browser;
    ASSERT_TRUE(browser.go(UrlOf(server, "/a")));
    // The count of top-level widgets must not change when a page opens a window.
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    // The page goes away with the script, so no result comes back.
    browser.view()->page()->runJavaScript(QStringLiteral("window.open('/b', '_blank');"));
    EXPECT_TRUE(WaitFor([&] { return browser.view()->url() == UrlOf(server, "/b"); }));
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

TEST(frmInternet, ADownloadLinkIsRefusedWithAMessageAndLeavesNoFile)
{
    LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    Browser browser;
    ASSERT_TRUE(browser.go(UrlOf(server, "/links")));
    // The home folder is snapshotted after the page loads and before the download, so only the
    // download's effect is compared.
    const auto home = Snapshot(qEnvironmentVariable("HOME").toStdString());

    browser.script(QStringLiteral("document.getElementById('download').click();"));
    ASSERT_TRUE(WaitFor([&] { return !Notices().empty(); }));
    EXPECT_EQ(Notices()[0]->text().toStdString(),
        SafeBrowserPage::RefusedDownloadText(QString::fromLatin1(ovtest::DownloadName)));
    EXPECT_EQ(Notices()[0]->windowTitle(), "Safe Browser");
    Notices()[0]->close();
    // A plain wait, so a late write from the refused download would show in the second snapshot.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(Snapshot(qEnvironmentVariable("HOME").toStdString()), home);
    // The file must also be absent from the profile's own download folder, not just from the home
    // folder.
    const auto downloads = browser.view()->page()->profile()->downloadPath().toStdString();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(downloads) / ovtest::DownloadName));
}

// A page that starts downloads in a loop gets one notice, which never blocks the window:
// it still closes.
TEST(frmInternet, DownloadsInALoopLeaveOneNoticeAndACloseableWindow)
{
    LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    Browser browser;
    ASSERT_TRUE(browser.go(UrlOf(server, "/downloads")));
    ASSERT_TRUE(WaitFor([&] { return !Notices().empty(); }));
    // The result is ignored. After up to 5 s of repeated downloads, the checks below must still
    // hold.
    WaitFor([&] { return ovtest::TimesAsked(server, "/download") >= ovtest::DownloadsInALoop; }, 5000);
    WaitFor([] { return false; }, 500);

    EXPECT_EQ(Notices().size(), 1u);
    // A non-modal notice with no active modal widget lets the window still accept close.
    EXPECT_EQ(Notices()[0]->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(browser.window.close());
    EXPECT_FALSE(browser.window.isVisible());
}

// A local page reads no other local file. (fetch() takes no file:// address whatever the
// settings; a request object does where local pages may read files.)
TEST(frmInternet, ALocalPageCannotReadAnotherLocalFile)
{
    ovtest::TempFolder folder;
    const auto secret = folder.write("secret.txt", "private");
    const std::string secretUrl = QUrl::fromLocalFile(QString::fromStdString(secret.string())).toString().toStdString();
    const auto page = folder.write("page.html",
        "<html><head><title>start</title></head><body><script>"
        "const request = new XMLHttpRequest();"
        "request.onload = () => { document.title = 'read: ' + request.responseText; };"
        "request.onerror = () => { document.title = 'refused'; };"
        "try { request.open('GET', '"
            + secretUrl
            + "'); request.send(); } catch (e) { document.title = 'refused'; }"
              "</script></body></html>");
    Browser browser;
    ASSERT_TRUE(browser.go(QUrl::fromLocalFile(QString::fromStdString(page.string()))));
    // The title leaves "start" on either outcome: it becomes "read: private" on a successful read
    // and "refused" otherwise.
    EXPECT_TRUE(WaitFor([&] { return browser.view()->title() != QStringLiteral("start"); }));
    EXPECT_EQ(browser.view()->title(), QStringLiteral("refused"));
}

TEST(frmInternet, ASessionLeavesTheHomeFolderAsItWas)
{
    LocalWebServer server;
    ovtest::ServeBrowsingSite(server);
    const std::filesystem::path home = qEnvironmentVariable("HOME").toStdString();
    const auto before = Snapshot(home);
    {
        Browser browser;
        ASSERT_TRUE(browser.go(UrlOf(server, "/a")));
        // A cookie with a lifetime and a localStorage entry are the kinds of data a profile would
        // keep on disk.
        browser.script(QStringLiteral("document.cookie = 'kept=no; max-age=86400'; localStorage.setItem('k', 'v');"));
        ASSERT_TRUE(browser.go(UrlOf(server, "/b")));
        ASSERT_TRUE(browser.press(browser.window.Button1()));
    }
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(Snapshot(home), before);
}

TEST(frmInternet, TheBrowserFillsTheWindowBelowTheToolbarAndNeverGetsANegativeHeight)
{
    frmInternet window;
    window.show();
    struct Case {
        QSize client;
        QRect browser;
    };
    // The browser sits at y = 32 and its height is the client height less 32. So 700 gives 668 and
    // 33 gives 1, while 10 would give -22 and is held at 0.
    for (const Case& c : { Case { { 900, 700 }, { 0, 32, 900, 668 } }, Case { { 120, 33 }, { 0, 32, 120, 1 } },
             Case { { 120, 10 }, { 0, 32, 120, 0 } } }) {
        window.resize(c.client);
        QApplication::processEvents();
        EXPECT_EQ(window.WebBrowser1()->geometry(), c.browser) << c.client.width() << "x" << c.client.height();
        // Button4 keeps the same geometry at every window size, including widths narrower than its
        // own position.
        EXPECT_EQ(window.Button4()->geometry(), QRect(736, 0, 57, 33));
    }
}
