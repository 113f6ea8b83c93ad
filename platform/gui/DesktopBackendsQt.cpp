// Desktop backends: Qt's event pump and wait, and the freedesktop file-manager interface.
#include "platform/gui/DesktopBackends.h"

#include "platform/EventPump.h"
#include "platform/FileManager.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace platform {

void InstallDesktopBackends()
{
    // The pump runs the events already waiting and returns; the wait blocks until more events
    // arrive.
    SetEventPump(ThrottledPump([] { QCoreApplication::processEvents(); }, WindowPumpInterval));
    SetEventWait([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
    // The function below becomes the platform layer's way of showing a file.
    SetFileManagerBackend(ShowFileInDesktopFileManager);
}

void ShowFileInDesktopFileManager(const std::filesystem::path& linuxPath)
{
    const QString file = QString::fromStdString(linuxPath.string());
    // The freedesktop FileManager1 interface on the session bus, answered by file managers that
    // implement it.
    QDBusInterface manager(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QDBusConnection::sessionBus());
    if (manager.isValid()) {
        // ShowItems takes a list of file URIs and a startup id, left empty here.
        const QDBusReply<void> reply = manager.call(
            QStringLiteral("ShowItems"), QStringList { QUrl::fromLocalFile(file).toString() }, QString());
        // An error reply, or no service answering, falls through to opening the folder.
        if (reply.isValid())
            return;
    }
    // Opens the folder that holds the file with its default handler; the file is not selected.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(linuxPath.parent_path().string())));
}

} // namespace platform
