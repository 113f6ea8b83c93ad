// Download control: one network reply per download, streamed into a staged file.
#include "controls/spare/Downloader.h"

#include "platform/FileReplacement.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {

std::int32_t Saturated(qint64 count)
{
    return static_cast<std::int32_t>(std::clamp<qint64>(count, 0, std::numeric_limits<std::int32_t>::max()));
}

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// An answer the server gave as a page of its own (a refusal, an error, a move that was
// not followed) is not the file asked for.
bool IsFileAnswer(const QNetworkReply* reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return true;
    const int code = status.toInt();
    return code >= 200 && code < 300;
}

bool IsMove(const QNetworkReply* reply)
{
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return code >= 300 && code < 400;
}

constexpr auto ExecutePermissions
    = std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec | std::filesystem::perms::others_exec;

} // namespace

struct Downloader::Transfer {
    QString saveFile;
    std::unique_ptr<platform::FileReplacement> file;
    qint64 received = 0;
    // The length the server gave the body, 0 or less while unknown.
    qint64 announced = -1;
    bool failed = false;
};

Downloader::Downloader(QWidget* parent)
    : QWidget(parent)
    , m_ownNetwork(std::make_unique<QNetworkAccessManager>())
    , m_network(m_ownNetwork.get())
{
    SizeIt();
    // Nothing of the control shows on a running window.
    hide();
}

Downloader::Downloader(QNetworkAccessManager& network, QWidget* parent)
    : QWidget(parent)
    , m_network(&network)
{
    SizeIt();
    hide();
}

Downloader::~Downloader()
{
    // Replies still running end without events; their staged files are removed.
    for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
        it.value()->file.reset();
    }
}

QImage Downloader::DesignTimePicture() { return QImage(QStringLiteral(":/spare/Downloader.png")); }

void Downloader::SizeIt()
{
    setFixedSize(SidePixels, SidePixels);
}

void Downloader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    SizeIt();
}

void Downloader::BeginDownload(const QString& URL, const QString& SaveFile, std::int32_t& RetSub)
{
    RetSub = -1;
    const QUrl url(URL, QUrl::StrictMode);
    if (!IsWebAddress(url) || SaveFile.isEmpty())
        return;
    auto transfer = std::make_shared<Transfer>();
    transfer->saveFile = SaveFile;
    transfer->file = std::make_unique<platform::FileReplacement>(std::filesystem::path(SaveFile.toStdString()));
    if (!transfer->file->ok())
        return;

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    QNetworkReply* reply = m_network->get(request);
    m_transfers.insert(reply, transfer);

    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onReadyRead(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, transfer](qint64 received, qint64 total) {
        if (!IsMove(reply))
            transfer->announced = total;
        if (total > 0 && !transfer->failed && IsFileAnswer(reply))
            emit DownloadProgress(Saturated(received), Saturated(total), transfer->saveFile);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
    QTimer::singleShot(m_timeLimit, reply, [reply] { reply->abort(); });
    RetSub = 1;
}

void Downloader::onReadyRead(QNetworkReply* reply)
{
    const std::shared_ptr<Transfer> transfer = m_transfers.value(reply);
    if (!transfer || transfer->failed || !reply->isOpen())
        return;
    const QByteArray bytes = reply->readAll();
    // The body of a move that is being followed is no part of the file.
    if (IsMove(reply))
        return;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    if (!IsFileAnswer(reply) || !transfer->file->write({ data, static_cast<std::size_t>(bytes.size()) })) {
        transfer->failed = true;
        // Not from inside the reply's own signal, which is still delivering the body.
        QTimer::singleShot(0, reply, &QNetworkReply::abort);
        return;
    }
    transfer->received += bytes.size();
}

// A connection that closes early can end a reply without an error; the length the server
// announced for the final answer tells. After a move the network layer may still carry
// the move's own length of 0, which says nothing about the body.
bool Downloader::hasWholeBody(const Transfer& transfer)
{
    return transfer.received > 0 && (transfer.announced <= 0 || transfer.announced == transfer.received);
}

void Downloader::onFinished(QNetworkReply* reply)
{
    if (!m_transfers.contains(reply))
        return;
    onReadyRead(reply);
    const std::shared_ptr<Transfer> transfer = m_transfers.value(reply);
    finish(reply, !transfer->failed && reply->error() == QNetworkReply::NoError && IsFileAnswer(reply) && hasWholeBody(*transfer));
}

void Downloader::finish(QNetworkReply* reply, bool succeeded)
{
    const std::shared_ptr<Transfer> transfer = m_transfers.take(reply);
    reply->disconnect(this);
    reply->deleteLater();
    if (succeeded) {
        const auto mode = transfer->file->existingMode();
        succeeded = transfer->file->commit(mode ? std::optional(*mode & ~ExecutePermissions) : std::nullopt);
    } else {
        // Dropping the staged file removes it; the old file stays untouched.
        transfer->file.reset();
    }
    if (!succeeded) {
        emit DownloadError(transfer->saveFile);
        emit DownloadComplete(0, transfer->saveFile);
        return;
    }
    emit DownloadComplete(Saturated(transfer->received), transfer->saveFile);
}
