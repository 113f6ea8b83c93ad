#pragma once
// The pages the browser tests visit on the local web server: "/a" and "/b" (and "/secret"
// for the TLS server), "/links" with a download link, "/downloads" that starts the
// download 30 times in a loop, "/download" offered as a file to save, and "/slow", whose
// reply never comes.
#include "tests/support/LocalWebServer.h"

#include <QUrl>

namespace ovtest {

inline constexpr const char* DownloadName = "payload.bin";
inline constexpr int DownloadsInALoop = 30;

// The title of "/a", "/b" and "/secret".
QString PageTitle(const QByteArray& path);
void ServeBrowsingSite(LocalWebServer& server);
inline QUrl UrlOf(const LocalWebServer& server, const QByteArray& path) { return QUrl(server.url(path)); }
// How often the server was asked for a path.
int TimesAsked(const LocalWebServer& server, const QByteArray& path);

} // namespace ovtest
