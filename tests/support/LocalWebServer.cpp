#include "tests/support/LocalWebServer.h"

#include <QSslServer>
#include <QTcpSocket>

namespace ovtest {

namespace {

QByteArray ReasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LocalWebServer::LocalWebServer()
    : m_server(std::make_unique<QTcpServer>())
    , m_scheme(QStringLiteral("http"))
{
    start();
}

LocalWebServer::LocalWebServer(const QSslCertificate& certificate, const QSslKey& key)
    : m_scheme(QStringLiteral("https"))
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(configuration);
    m_server = std::move(server);
    start();
}

LocalWebServer::~LocalWebServer() = default;

void LocalWebServer::start()
{
    m_server->listen(QHostAddress::LocalHost, 0);
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

QString LocalWebServer::url(const QByteArray& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(m_server->serverPort()).arg(QString::fromLatin1(path));
}

void LocalWebServer::serve(QTcpSocket* socket)
{
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    auto received = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        received->append(socket->readAll());
        const qsizetype end = received->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = received->left(end);
        received->remove(0, end + 4);
        reply(socket, head);
    });
}

void LocalWebServer::reply(QTcpSocket* socket, const QByteArray& head)
{
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.value(1);
    m_requests.append({ path, head });
    const ScriptedReply scripted = m_replies.value(path, ScriptedReply { 404, "no such page", {}, {} });
    if (scripted.delivery == ScriptedReply::Delivery::Never)
        return;

    QByteArray out = "HTTP/1.1 " + QByteArray::number(scripted.status) + ' ' + ReasonOf(scripted.status) + "\r\n";
    out += scripted.extraHeaders;
    if (scripted.delivery == ScriptedReply::Delivery::Chunked) {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        // Chunks of odd sizes, so the client joins pieces that do not line up with anything.
        for (qsizetype at = 0; at < scripted.body.size(); at += 7) {
            const QByteArray piece = scripted.body.mid(at, 7);
            out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        out += "0\r\n\r\n";
    } else {
        out += "Content-Length: " + QByteArray::number(scripted.body.size()) + "\r\n\r\n";
        out += scripted.delivery == ScriptedReply::Delivery::DroppedHalfWay ? scripted.body.left(scripted.body.size() / 2)
                                                                           : scripted.body;
    }
    socket->write(out);
    if (scripted.delivery == ScriptedReply::Delivery::DroppedHalfWay) {
        socket->flush();
        socket->disconnectFromHost();
    }
}

QSslCertificate SelfSignedCertificate()
{
    static const QByteArray pem = "-----BEGIN CERTIFICATE-----\n"
                                  "MIIBjzCCATagAwIBAgIUOXaM9IzPIJsgR7pTlMecEbtPjIQwCgYIKoZIzj0EAwIw\n"
                                  "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNDIzMDE1M1oYDzIxMjYxMTIw\n"
                                  "MjMwMTUzWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
                                  "PQMBBwNCAARmJ2BaXd+IKx4UssCizhtpSj4X9AWc1olyC3CWV8xBcEpL9XtRicDp\n"
                                  "eKVybATqQApyh+MZp2coiH9GYXlkkjdIo2QwYjAdBgNVHQ4EFgQUEm/5TgwilFUi\n"
                                  "kj9TyxF4m5Kfz8wwHwYDVR0jBBgwFoAUEm/5TgwilFUikj9TyxF4m5Kfz8wwDwYD\n"
                                  "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0cAMEQC\n"
                                  "IHIi5FcIWbaiUKEXRxYAc4pMNPNj/kC1GJWzehQU8+FqAiBJ2LlBSiwNbOngsIvK\n"
                                  "oMJPtBgydrf9ZFrC5LNIcwIvPw==\n"
                                  "-----END CERTIFICATE-----\n";
    return QSslCertificate(pem, QSsl::Pem);
}

QSslKey SelfSignedKey()
{
    // A key made for this test server alone; it guards nothing.
    static const QByteArray pem = "-----BEGIN PRIVATE KEY-----\n"
                                  "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgb3wWusk6jBVWJ+cC\n"
                                  "vp/RNuWftFZljIlFsvQN32nvvMqhRANCAARmJ2BaXd+IKx4UssCizhtpSj4X9AWc\n"
                                  "1olyC3CWV8xBcEpL9XtRicDpeKVybATqQApyh+MZp2coiH9GYXlkkjdI\n"
                                  "-----END PRIVATE KEY-----\n";
    return QSslKey(pem, QSsl::Ec, QSsl::Pem);
}

} // namespace ovtest
