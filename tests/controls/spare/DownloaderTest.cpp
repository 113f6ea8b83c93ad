// Download control against a web server on 127.0.0.1: what lands on disk after each kind
// of reply, the order of the events, and the addresses and replies it refuses.
#include "controls/spare/Downloader.h"
#include "tests/support/LocalWebServer.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace ovtest;
using Delivery = ScriptedReply::Delivery;

namespace {

// Written to the target before a download, so a failed download can be shown to leave these exact
// bytes.
const QByteArray OldContent = "the file as it was before the download";

QByteArray Body(int size)
{
    // The body repeats a to z, so any length can be built and a shifted or truncated copy is
    // unlikely to compare equal.
    QByteArray body;
    for (int i = 0; i < size; ++i)
        body.append(static_cast<char>('a' + i % 26));
    return body;
}

std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t FilesIn(const std::filesystem::path& folder)
{
    // Counts every entry, including hidden or temporary ones, so a leftover staging file raises
    // the count.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The control's events as text, in the order they came.
class EventLog {
public:
    explicit EventLog(Downloader& control)
    {
        // Each handler appends in the order the signals arrive and records the file name the event
        // reports.
        QObject::connect(&control, &Downloader::DownloadProgress, [this](std::int32_t cur, std::int32_t max, const QString& file) {
            events.push_back("progress " + std::to_string(cur) + "/" + std::to_string(max));
            lastFile = file;
        });
        QObject::connect(&control, &Downloader::DownloadError, [this](const QString& file) {
            events.push_back("error");
            lastFile = file;
        });
        QObject::connect(&control, &Downloader::DownloadComplete, [this](std::int32_t max, const QString& file) {
            events.push_back("complete " + std::to_string(max));
            lastFile = file;
            ++completions;
        });
    }

    // Lets the server and the control work until the given number of downloads ended.
    bool waitForCompletions(int count)
    {
        QEventLoop loop;
        // Single-shot 15-second guard. Once it fires it is no longer active, and its timeout also
        // wakes the blocked processEvents call, so the loop ends even if nothing else happens.
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        timeout.start(15000);
        while (completions < count && timeout.isActive())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        return completions >= count;
    }

    std::vector<std::string> withoutProgress() const
    {
        std::vector<std::string> kept;
        for (const std::string& event : events)
            if (event.rfind("progress", 0) != 0)
                kept.push_back(event);
        return kept;
    }

    std::vector<std::string> events;
    QString lastFile;
    int completions = 0;
};

// Starts one download and lets it run to its end.
void Download(Downloader& control, EventLog& log, const QString& url, const std::filesystem::path& target)
{
    // The control sets this to 1 when it accepts the download and to -1 when it refuses. The 0
    // start makes a call that never sets it fail too.
    std::int32_t started = 0;
    control.BeginDownload(url, QString::fromStdString(target.string()), started);
    ASSERT_EQ(started, 1);
    // Waits for one more completion than has already been counted, so the helper can be used
    // several times on one log.
    ASSERT_TRUE(log.waitForCompletions(log.completions + 1));
}

struct DownloadCase {
    const char* name;
    ScriptedReply reply;
    bool succeeds;
};

class DownloaderReplies : public testing::TestWithParam<DownloadCase> { };

// The file holds the old content before each download; a success replaces it whole, a
// failure leaves it byte for byte and leaves no staged file behind.
TEST_P(DownloaderReplies, LeavesTheFileWholeAfterEveryKindOfReply)
{
    const DownloadCase& c = GetParam();
    ovtest::TempFolder folder;
    // Every case starts with the old content in place. This lets a failed download be shown to
    // keep it and a shorter success be shown to drop its tail.
    const auto target = folder.write("saved.bin", OldContent.toStdString());
    LocalWebServer server;
    server.answer("/file", c.reply);
    Downloader control;
    EventLog log(control);

    Download(control, log, server.url("/file"), target);

    EXPECT_EQ(log.lastFile.toStdString(), target.string());
    // Only the target may remain in the folder. Any staged copy must have been renamed into place
    // or removed.
    EXPECT_EQ(FilesIn(folder.path()), 1u);
    const std::string expected = c.succeeds ? c.reply.body.toStdString() : OldContent.toStdString();
    const std::string onDisk = Read(target);
    // Sizes are compared before contents, so a leftover old tail shows up as a length mismatch.
    EXPECT_EQ(onDisk.size(), expected.size());
    EXPECT_TRUE(onDisk == expected);
    if (c.succeeds) {
        // A success reports a single completion carrying the body's length, with no error.
        EXPECT_EQ(log.withoutProgress(), std::vector<std::string> { "complete " + std::to_string(c.reply.body.size()) });
    } else {
        // A failure reports an error and then a completion of 0, in that order.
        EXPECT_EQ(log.withoutProgress(), (std::vector<std::string> { "error", "complete 0" }));
        // The body of an error page is never counted as the file's progress.
        if (c.reply.status >= 400) {
            // Exactly those two events, so not one progress event was sent for an error page.
            EXPECT_EQ(log.events.size(), 2u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Server, DownloaderReplies,
    testing::Values(
        DownloadCase { "KnownLength", { 200, Body(5000), Delivery::WithLength, {} }, true },
        DownloadCase { "Chunked", { 200, Body(5000), Delivery::Chunked, {} }, true },
        // Shorter than the file already there: nothing of the old tail may stay.
        DownloadCase { "ShorterThanTheOldFile", { 200, "short", Delivery::WithLength, {} }, true },
        DownloadCase { "NotFoundPage", { 404, "<html>not found</html>", Delivery::WithLength, {} }, false },
        DownloadCase { "ServerErrorPage", { 500, "<html>oops</html>", Delivery::Chunked, {} }, false },
        DownloadCase { "DroppedHalfWay", { 200, Body(200000), Delivery::DroppedHalfWay, {} }, false },
        DownloadCase { "EmptyBody", { 200, {}, Delivery::WithLength, {} }, false },
        DownloadCase { "RedirectOffTheWeb", { 302, {}, Delivery::WithLength, "Location: file:///etc/hostname\r\n" }, false }),
    [](const testing::TestParamInfo<DownloadCase>& info) { return info.param.name; });

TEST(Downloader, ProgressRunsUpToTheKnownLengthBeforeCompletion)
{
    ovtest::TempFolder folder;
    LocalWebServer server;
    server.answer("/big", { 200, Body(300000), Delivery::WithLength, {} });
    Downloader control;
    EventLog log(control);
    Download(control, log, server.url("/big"), folder.path() / "big.bin");

    ASSERT_GE(log.events.size(), 2u);
    // The last progress event reaches the full length, and it comes just before the completion.
    EXPECT_EQ(log.events[log.events.size() - 2], "progress 300000/300000");
    EXPECT_EQ(log.events.back(), "complete 300000");
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "big.bin"), 300000u);
}

TEST(Downloader, FollowsARedirectWithinTheWeb)
{
    ovtest::TempFolder folder;
    LocalWebServer server;
    server.answer("/old", { 302, {}, Delivery::WithLength, "Location: /new\r\n" });
    server.answer("/new", { 200, "moved content", Delivery::WithLength, {} });
    Downloader control;
    EventLog log(control);
    Download(control, log, server.url("/old"), folder.path() / "f");
    // "moved content" is 13 bytes, so the completion reports 13 and no error.
    EXPECT_EQ(log.withoutProgress(), std::vector<std::string>({ "complete 13" }));
    EXPECT_EQ(Read(folder.path() / "f"), "moved content");
}

TEST(Downloader, RefusesEveryAddressThatIsNotOnTheWebWithoutAnyEvent)
{
    ovtest::TempFolder folder;
    const auto target = folder.write("saved.bin", OldContent.toStdString());
    const auto source = folder.write("source.bin", "local secret");
    Downloader control;
    EventLog log(control);
    // Every address is refused when BeginDownload is called, including an empty string and a URL
    // with no host.
    for (const QString& address : { QString::fromStdString("file://" + source.string()), QStringLiteral("ftp://127.0.0.1/x"),
             QStringLiteral("data:text/plain,hello"), QStringLiteral("qrc:/x"), QStringLiteral("http://"),
             QStringLiteral("not an address"), QString() }) {
        std::int32_t started = 0;
        control.BeginDownload(address, QString::fromStdString(target.string()), started);
        EXPECT_EQ(started, -1) << address.toStdString();
    }
    // Lets any event already queued be delivered before checking that none was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(Read(target), OldContent.toStdString());
    // The target and the source file are the only two entries, so no staged file was made.
    EXPECT_EQ(FilesIn(folder.path()), 2u);
}

TEST(Downloader, RefusesAFileThatCannotBeWritten)
{
    ovtest::TempFolder folder;
    LocalWebServer server;
    Downloader control;
    std::int32_t started = 0;
    // The parent folder "missing" does not exist, so the download is refused before any request
    // goes out.
    control.BeginDownload(server.url("/file"), QString::fromStdString((folder.path() / "missing" / "f").string()), started);
    EXPECT_EQ(started, -1);
    // The server received nothing.
    EXPECT_TRUE(server.requests().isEmpty());
}

// A link at the file's name is not followed, whether it is there when the download is
// asked for or put there while the body arrives: the file it names keeps its bytes.
TEST(Downloader, RefusesALinkAtTheFileAndNeverWritesThroughOne)
{
    ovtest::TempFolder folder;
    const auto victim = folder.write("victim", OldContent.toStdString());
    const auto target = folder.path() / "saved.bin";
    // The target name is a link to another file. Following it would overwrite the victim.
    std::filesystem::create_symlink(victim, target);
    LocalWebServer server;
    server.answer("/file", { 200, "downloaded", Delivery::WithLength, {} });
    Downloader control;
    EventLog log(control);
    std::int32_t started = 0;
    control.BeginDownload(server.url("/file"), QString::fromStdString(target.string()), started);
    EXPECT_EQ(started, -1);
    EXPECT_TRUE(server.requests().isEmpty());

    // With the link removed, the download is accepted. The link is then put back while the body is
    // still on its way.
    std::filesystem::remove(target);
    control.BeginDownload(server.url("/file"), QString::fromStdString(target.string()), started);
    ASSERT_EQ(started, 1);
    std::filesystem::create_symlink(victim, target);
    ASSERT_TRUE(log.waitForCompletions(1));
    EXPECT_EQ(log.withoutProgress(), std::vector<std::string>({ "error", "complete 0" }));
    EXPECT_EQ(Read(victim), OldContent.toStdString());
    // The link itself is left in place, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    // The victim and the link are the only entries, so no staged file is left.
    EXPECT_EQ(FilesIn(folder.path()), 2u);
}

TEST(Downloader, FetchesAfreshEveryTimeEvenWhenTheServerAllowsCaching)
{
    ovtest::TempFolder folder;
    LocalWebServer server;
    server.answer("/cached", { 200, "first", Delivery::WithLength, "Cache-Control: max-age=3600\r\n" });
    Downloader control;
    EventLog log(control);
    const QString target = QString::fromStdString((folder.path() / "f").string());
    std::int32_t started = 0;
    control.BeginDownload(server.url("/cached"), target, started);
    ASSERT_TRUE(log.waitForCompletions(1));
    // The path now answers with different bytes while still allowing caching, so reading "second"
    // shows that the first reply was not reused.
    server.answer("/cached", { 200, "second", Delivery::WithLength, "Cache-Control: max-age=3600\r\n" });
    control.BeginDownload(server.url("/cached"), target, started);
    ASSERT_TRUE(log.waitForCompletions(2));

    EXPECT_EQ(Read(folder.path() / "f"), "second");
    ASSERT_EQ(server.requests().size(), 2);
    for (const ReceivedRequest& request : server.requests())
        EXPECT_TRUE(request.head.toLower().contains("cache-control: no-cache")) << request.head.toStdString();
}

TEST(Downloader, RefusesASelfSignedCertificate)
{
    ovtest::TempFolder folder;
    const auto target = folder.write("saved.bin", OldContent.toStdString());
    LocalWebServer server(SelfSignedCertificate(), SelfSignedKey());
    server.answer("/file", { 200, "served over tls", Delivery::WithLength, {} });

    // The server itself works: a client told to trust exactly this certificate gets the page.
    QNetworkAccessManager trusting;
    QNetworkReply* reply = trusting.get(QNetworkRequest(QUrl(server.url("/file"))));
    // Trusts only a self-signed error for this exact certificate, which shows the server side of
    // TLS works before the control is tested.
    reply->ignoreSslErrors({ QSslError(QSslError::SelfSignedCertificate, SelfSignedCertificate()) });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(reply->readAll(), "served over tls");
    // The reply is deleted by hand here. Its manager would otherwise keep it until the end of the
    // test.
    delete reply;

    Downloader control;
    EventLog log(control);
    Download(control, log, server.url("/file"), target);
    // Not even a progress event comes before the error.
    EXPECT_EQ(log.events, (std::vector<std::string> { "error", "complete 0" }));
    EXPECT_EQ(Read(target), OldContent.toStdString());
    // The folder holds only the target.
    EXPECT_EQ(FilesIn(folder.path()), 1u);
}

TEST(Downloader, GivesUpOnAServerThatNeverAnswers)
{
    ovtest::TempFolder folder;
    const auto target = folder.write("saved.bin", OldContent.toStdString());
    LocalWebServer server;
    server.answer("/silent", { 200, {}, Delivery::Never, {} });
    Downloader control;
    // A 300 ms limit, so a server that never sends a reply ends the download long before the
    // 15-second wait gives up.
    control.setTimeLimit(std::chrono::milliseconds(300));
    EventLog log(control);
    Download(control, log, server.url("/silent"), target);
    EXPECT_EQ(log.events, (std::vector<std::string> { "error", "complete 0" }));
    EXPECT_EQ(Read(target), OldContent.toStdString());
}

TEST(Downloader, NeverLeavesTheFileExecutable)
{
    ovtest::TempFolder folder;
    const auto target = folder.write("tool", "#!/bin/sh\n");
    // The file starts out executable for owner, group and others.
    std::filesystem::permissions(target, std::filesystem::perms(0755));
    LocalWebServer server;
    server.answer("/tool", { 200, "#!/bin/sh\necho downloaded\n", Delivery::WithLength, {} });
    Downloader control;
    EventLog log(control);
    Download(control, log, server.url("/tool"), target);
    ASSERT_EQ(Read(target), "#!/bin/sh\necho downloaded\n");
    const auto perms = std::filesystem::status(target).permissions();
    // All three execute bits must be clear after the file is replaced.
    EXPECT_EQ(perms & (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec | std::filesystem::perms::others_exec),
        std::filesystem::perms::none);
}

// A reply that ends without any network error after fewer bytes than its length said, as a
// connection closed early may: the network layer of Qt reports such a close over plain HTTP
// as an error itself, so the reply is made here.
class CutShortReply final : public QNetworkReply {
public:
    // The length the reply declares. Its body is only the 15 bytes of "only part of it".
    static constexpr int Announced = 100;

    CutShortReply(const QNetworkRequest& request, QObject* parent)
        : QNetworkReply(parent)
        , m_body("only part of it")
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        setHeader(QNetworkRequest::ContentLengthHeader, Announced);
        // Opened unbuffered, so every read goes straight to readData.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // The signals are sent from the event loop after construction. This gives the caller time
        // to connect to the reply first. The reply then finishes with no error set.
        QTimer::singleShot(0, this, [this] {
            emit metaDataChanged();
            emit downloadProgress(m_body.size(), Announced);
            emit readyRead();
            setFinished(true);
            emit finished();
        });
    }

    // Left empty because the reply finishes by itself right after it starts.
    void abort() override { }
    bool isSequential() const override { return true; }
    // Bytes not yet read from the body, plus whatever the base class still holds.
    qint64 bytesAvailable() const override { return m_body.size() - m_read + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        // Never copies past the end of the body. Once everything has been read, count is 0.
        const qint64 count = std::min<qint64>(most, m_body.size() - m_read);
        std::memcpy(data, m_body.constData() + m_read, static_cast<std::size_t>(count));
        m_read += count;
        return count;
    }

private:
    QByteArray m_body;
    qint64 m_read = 0;
};

class CutShortNetwork final : public QNetworkAccessManager {
protected:
    // Answers every request with a cut-short reply, whatever its operation or address, so no
    // network traffic happens.
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        return new CutShortReply(request, this);
    }
};

// Only the length the server announced tells that such a body is not the whole file.
TEST(Downloader, ABodyCutShortWithoutANetworkErrorIsAFailure)
{
    ovtest::TempFolder folder;
    const auto target = folder.write("saved.bin", OldContent.toStdString());
    CutShortNetwork network;
    Downloader control(network);
    EventLog log(control);

    // No server listens on this address. The manager above makes up the reply.
    Download(control, log, "http://127.0.0.1/file", target);

    EXPECT_EQ(log.withoutProgress(), (std::vector<std::string> { "error", "complete 0" }));
    EXPECT_EQ(Read(target), OldContent.toStdString());
    EXPECT_EQ(FilesIn(folder.path()), 1u);
}

TEST(Downloader, KeepsItsSizeInTheContainer)
{
    QWidget host;
    Downloader control(&host);
    // The requested 200x90 is ignored, and the control keeps a 32x32 square.
    control.resize(200, 90);
    EXPECT_EQ(control.size(), QSize(32, 32));
    host.show();
    // The control stays hidden even when its container is shown.
    EXPECT_FALSE(control.isVisible());
}

} // namespace

TEST(Downloader, CarriesItsDesignTimePicture)
{
    const QImage picture = Downloader::DesignTimePicture();
    ASSERT_FALSE(picture.isNull());
    // A square SidePixels wide on each side.
    EXPECT_EQ(picture.size(), QSize(Downloader::SidePixels, Downloader::SidePixels));
    EXPECT_TRUE(picture.hasAlphaChannel());
    EXPECT_EQ(picture.pixelColor(16, 8), QColor(30, 90, 200)); // the arrow's shaft
}
