// The test web server: one request per connection, answered and closed.
#include "tests/tools/safe-desktop/LocalWebServer.h"

#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>

namespace ovtest {

namespace {

    QByteArray Reply(const QByteArray& type, const QByteArray& body, const QByteArray& extraHeaders = {})
    {
        // Each extra header must end in CRLF itself, since it is placed straight before
        // "Connection: close"; Content-Length is the body's byte count.
        return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
    }

    QByteArray Page(const QString& title, const QByteArray& body = {})
    {
        return Reply("text/html",
            "<html><head><title>" + title.toUtf8() + "</title></head><body><h1>" + title.toUtf8() + "</h1>" + body
                + "</body></html>");
    }

}

QString PageTitle(const QString& path) { return QStringLiteral("Page ") + path.mid(1).toUpper(); }

LocalWebServer::LocalWebServer()
    : m_server(std::make_unique<QTcpServer>())
{
    // Every pending connection is taken in one loop, so none is left waiting when one signal
    // stands for several connections.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    // Listening starts only after the signal is connected, so no connection arrives unhandled.
    listen();
}

LocalWebServer::LocalWebServer(const QSslCertificate& certificate, const QSslKey& key)
    : m_tls(true)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // VerifyNone means the server asks the browser for no certificate.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    // The TLS server is stored before connecting, since the handler reads connections through
    // m_server.
    m_server = std::move(server);
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
    listen();
}

LocalWebServer::~LocalWebServer() = default;

// With no port given, the system picks a free one, which url reads back through serverPort.
void LocalWebServer::listen() { m_server->listen(QHostAddress::LocalHost); }

QUrl LocalWebServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_server->serverPort())
                    .arg(path));
}

void LocalWebServer::serve(QTcpSocket* socket)
{
    // Parenting to the server means any socket still open is deleted along with it.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        // Nothing happens until a whole line has arrived, and the "seen" property makes only the
        // first request line of a connection count; headers and later data are ignored.
        if (!socket->canReadLine() || socket->property("seen").toBool())
            return;
        socket->setProperty("seen", true);
        // "GET /a HTTP/1.1" splits on spaces into three parts, the second being the path; a line
        // with no space gives an empty path, which answer replies to with 404.
        const QList<QByteArray> line = socket->readLine().split(' ');
        const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
        // The path is recorded before answering, so held "/slow" requests are counted too.
        m_requests.append(path);
        answer(socket, path);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void LocalWebServer::answer(QTcpSocket* socket, const QString& path)
{
    QByteArray reply;
    // A "/slow" socket is kept open with no reply until releaseHeld.
    if (path == QLatin1String("/slow")) {
        m_held.push_back(socket);
        return;
    }
    if (path == QLatin1String("/a") || path == QLatin1String("/b") || path == QLatin1String("/secret"))
        reply = Page(PageTitle(path));
    else if (path == QLatin1String("/links"))
        reply = Page(QStringLiteral("Links"), "<a id=\"download\" href=\"/download\">download</a>");
    else if (path == QLatin1String("/download"))
        reply = Reply("application/octet-stream", QByteArray(4096, 'x'),
            QByteArray("Content-Disposition: attachment; filename=\"") + DownloadName + "\"\r\n");
    else
        reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // disconnectFromHost lets pending data be written before the socket closes, so the reply is
    // sent whole.
    socket->write(reply);
    socket->disconnectFromHost();
}

void LocalWebServer::releaseHeld()
{
    // A QPointer turns null once its socket is deleted, as happens after the client disconnects,
    // so such entries are skipped.
    for (const QPointer<QTcpSocket>& socket : m_held) {
        if (socket.isNull())
            continue;
        socket->write(Page(QStringLiteral("Slow")));
        socket->disconnectFromHost();
    }
    // Clearing the list means each held request is answered at most once.
    m_held.clear();
}

} // namespace ovtest
