// Every request the page may make of its user is answered "no" here, so that the
// window is never less careful than a plain browser.
#include "tools/safe-desktop/SafeBrowserPage.h"

#include "platform/gui/AnsiText.h"

#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineSettings>

namespace {

// A profile with no storage name keeps everything in memory.
QWebEngineProfile* OffTheRecordProfile()
{
    auto* profile = new QWebEngineProfile();
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    return profile;
}

}

SafeBrowserPage::SafeBrowserPage(QWidget* parent)
    : QWebEnginePage(OffTheRecordProfile(), parent)
{
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The page lets go of its profile in its own destructor; only then may the profile go.
    profile()->setParent(this);
    connect(this, &QWebEnginePage::certificateError, this,
        [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
        [this](const QUrl& origin, QWebEnginePage::Feature feature) {
            setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
        });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
        [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
        [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(profile(), &QWebEngineProfile::downloadRequested, this, &SafeBrowserPage::refuseDownload);
}

std::string SafeBrowserPage::RefusedDownloadText(const QString& fileName)
{
    return "Downloads are not allowed here: " + platform::ToAnsi(fileName) + " was not saved.";
}

QWebEnginePage* SafeBrowserPage::createWindow(WebWindowType) { return this; }

void SafeBrowserPage::refuseDownload(QWebEngineDownloadRequest* download)
{
    download->cancel();
    if (m_notice)
        return;
    m_notice = new QMessageBox(QMessageBox::Warning, QStringLiteral("Safe Browser"),
        platform::FromAnsi(RefusedDownloadText(download->downloadFileName())), QMessageBox::Ok,
        qobject_cast<QWidget*>(parent()));
    m_notice->setWindowModality(Qt::NonModal);
    m_notice->setAttribute(Qt::WA_DeleteOnClose);
    m_notice->show();
}
