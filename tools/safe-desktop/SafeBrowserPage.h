#pragma once
// The browser window's page: an off-the-record profile of its own (no cookies, cache,
// history or downloads on disk), certificate errors refused, every permission request
// denied, pages' new windows opened in this same page, and downloads refused with a
// message.
#include "platform/gui/MessageBoxes.h"

#include <QWebEnginePage>

class QWebEngineDownloadRequest;

class SafeBrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    SafeBrowserPage(platform::MessageBoxes& boxes, QObject* parent);

    // The text shown when a download is refused.
    static std::string RefusedDownloadText(const QString& fileName);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void refuseDownload(QWebEngineDownloadRequest* download);

    platform::MessageBoxes& m_boxes;
};
