// The browser tests' pages as scripted replies.
#include "tests/tools/safe-desktop/BrowsingSite.h"

namespace ovtest {

namespace {

    // Every page is a 200 reply sent with its length, whose title and heading both carry the
    // title, with the body placed after the heading.
    ScriptedReply Page(const QString& title, const QByteArray& body = {})
    {
        return { 200,
            "<html><head><title>" + title.toUtf8() + "</title></head><body><h1>" + title.toUtf8() + "</h1>" + body
                + "</body></html>",
            ScriptedReply::Delivery::WithLength, "Content-Type: text/html\r\n" };
    }

} // namespace

QString PageTitle(const QByteArray& path)
{
    // mid(1) drops the leading slash, so "/a" gives "Page A" and "/secret" gives "Page SECRET".
    return QStringLiteral("Page ") + QString::fromLatin1(path.mid(1)).toUpper();
}

void ServeBrowsingSite(LocalWebServer& server)
{
    for (const QByteArray path : { "/a", "/b", "/secret" })
        server.answer(path, Page(PageTitle(path)));
    server.answer("/links",
        Page(QStringLiteral("Links"),
            "<a id=\"download\" href=\"/download\">download</a> <a id=\"next\" href=\"/b\">next</a>"));
    // The script makes and clicks a fresh link with the download attribute DownloadsInALoop times,
    // so one visit asks for "/download" that many times.
    server.answer("/downloads",
        Page(QStringLiteral("Downloads"),
            "<script>for (let i = 0; i < " + QByteArray::number(DownloadsInALoop)
                + "; ++i) { const a = document.createElement('a'); a.href = '/download'; a.download = ''; a.click(); }"
              "</script>"));
    server.answer("/download",
        { 200, QByteArray(4096, 'x'), ScriptedReply::Delivery::WithLength,
            QByteArray("Content-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"")
                + DownloadName + "\"\r\n" });
    // With Delivery::Never the request is taken but no reply is sent, which keeps the page's load
    // pending.
    server.answer("/slow", { 200, {}, ScriptedReply::Delivery::Never, {} });
}

int TimesAsked(const LocalWebServer& server, const QByteArray& path)
{
    // Each recorded request with an equal path adds one, so repeated requests are all counted and
    // a path never asked for gives 0.
    int times = 0;
    for (const ReceivedRequest& request : server.requests())
        times += request.path == path ? 1 : 0;
    return times;
}

} // namespace ovtest
