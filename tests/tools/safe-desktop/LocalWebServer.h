#pragma once
// A small web server on 127.0.0.1 for the browser tests, run by the test's own event
// loop: two pages, a page with a download link, a download, and a page whose reply it
// holds until told. With a certificate it speaks TLS only.
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <memory>
#include <vector>

class QTcpSocket;

namespace ovtest {

class LocalWebServer : public QObject {
public:
    LocalWebServer();
    // TLS with this self-signed certificate and key.
    LocalWebServer(const QSslCertificate& certificate, const QSslKey& key);
    ~LocalWebServer() override;

    QUrl url(const QString& path) const;
    // The paths asked for so far, in order.
    const QStringList& requests() const { return m_requests; }
    // Answers every held "/slow" request now.
    void releaseHeld();
    int held() const { return static_cast<int>(m_held.size()); }

private:
    void listen();
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& path);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QStringList m_requests;
    std::vector<QPointer<QTcpSocket>> m_held;
};

// Title of the pages "/a" and "/b".
QString PageTitle(const QString& path);
// The file name "/download" offers.
inline constexpr const char* DownloadName = "payload.bin";

} // namespace ovtest
