#pragma once
// A web server on 127.0.0.1 inside the test process, answering each path with a scripted
// reply: whole with a length, chunked, cut off half-way, or never. With a certificate it
// speaks TLS. It runs on the test's event loop, so a test waits for the control's events
// while the server answers.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <memory>

namespace ovtest {

struct ScriptedReply {
    enum class Delivery { WithLength, Chunked, DroppedHalfWay, Never };
    int status = 200;
    QByteArray body;
    Delivery delivery = Delivery::WithLength;
    QByteArray extraHeaders;
};

struct ReceivedRequest {
    QByteArray path;
    QByteArray head;
};

class LocalWebServer {
public:
    // Plain http.
    LocalWebServer();
    // https with the given certificate and key.
    LocalWebServer(const QSslCertificate& certificate, const QSslKey& key);
    ~LocalWebServer();

    void answer(const QByteArray& path, ScriptedReply reply) { m_replies.insert(path, std::move(reply)); }
    QString url(const QByteArray& path) const;
    const QList<ReceivedRequest>& requests() const { return m_requests; }

private:
    void start();
    void serve(QTcpSocket* socket);
    void reply(QTcpSocket* socket, const QByteArray& head);

    std::unique_ptr<QTcpServer> m_server;
    QString m_scheme;
    QHash<QByteArray, ScriptedReply> m_replies;
    QList<ReceivedRequest> m_requests;
};

// A certificate made for 127.0.0.1 that signs itself, valid for a century, and its key.
QSslCertificate SelfSignedCertificate();
QSslKey SelfSignedKey();

} // namespace ovtest
