#pragma once
// The browser window's page: an off-the-record profile of its own (no cookies, cache,
// history or downloads on disk), certificate errors refused, every permission request
// denied, pages' new windows opened in this same page, local pages kept from reading
// other files and from reaching remote addresses, and downloads refused with a notice.
#include <QMessageBox>
#include <QPointer>
#include <QWebEnginePage>
#include <string>

class QWebEngineDownloadRequest;

class SafeBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    // The notices open over parent.
    explicit SafeBrowserPage(QWidget* parent);

    // The text shown when a download is refused.
    static std::string RefusedDownloadText(const QString& fileName);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void refuseDownload(QWebEngineDownloadRequest* download);

    // A notice never blocks the window, and a page that starts downloads in a loop gets
    // one notice at a time: refusals while one shows are dropped.
    QPointer<QMessageBox> m_notice;
};
