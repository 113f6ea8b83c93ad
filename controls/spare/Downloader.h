#pragma once
// Download control: fetches one address into one file and reports progress, failure and
// completion. Each download is named by the file it writes.
//
// Only http and https are fetched; a redirect may not leave https for http; certificate
// errors always fail the download; an error page is a failure; every transfer has a time
// limit. The body streams into a temporary file beside the target that replaces it only
// when the whole body arrived, so a failed download leaves the old file as it was. The
// file never gets execute permission and the control never runs or opens it.
#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <memory>

class QNetworkReply;

class Downloader : public QWidget {
    Q_OBJECT

public:
    static constexpr int SidePixels = 32;
    static constexpr std::chrono::milliseconds DefaultTimeLimit = std::chrono::minutes(15);

    explicit Downloader(QWidget* parent = nullptr);
    // Fetches through the network given, which outlives the control: tests hand in replies
    // that the network layer of a real server would not give.
    explicit Downloader(QNetworkAccessManager& network, QWidget* parent = nullptr);
    ~Downloader() override;

    // The 32 x 32 picture a window designer shows for the control, which is invisible
    // on a running window.
    static QImage DesignTimePicture();

    // RetSub becomes 1 when the download started, -1 when it was refused (an address
    // that is not http or https, or a file that cannot be written); a refusal raises no
    // event.
    void BeginDownload(const QString& URL, const QString& SaveFile, std::int32_t& RetSub);

    // The longest a download may take from start to end before it fails.
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

signals:
    // Only while the total size is known. Counts above the 32-bit range stay at its top.
    void DownloadProgress(std::int32_t CurBytes, std::int32_t MaxBytes, const QString& SaveFile);
    void DownloadError(const QString& SaveFile);
    // Last event of every download; MaxBytes is 0 after a DownloadError.
    void DownloadComplete(std::int32_t MaxBytes, const QString& SaveFile);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Transfer;

    void SizeIt();
    void onReadyRead(QNetworkReply* reply);
    void onFinished(QNetworkReply* reply);
    void finish(QNetworkReply* reply, bool succeeded);
    static bool hasWholeBody(const Transfer& transfer);

    std::unique_ptr<QNetworkAccessManager> m_ownNetwork;
    QNetworkAccessManager* m_network;
    QHash<QNetworkReply*, std::shared_ptr<Transfer>> m_transfers;
    std::chrono::milliseconds m_timeLimit = DefaultTimeLimit;
};
