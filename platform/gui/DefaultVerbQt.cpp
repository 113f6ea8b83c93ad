// Default verb through the desktop's URL handlers.
#include "platform/Drives.h"
#include "platform/gui/DefaultVerb.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform {

bool OpenWithDefaultVerb(const std::string& target)
{
    const QString text = QString::fromStdString(target);
    // Web addresses go to the browser as they stand; anything else is a file of the drive table.
    if (text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return QDesktopServices::openUrl(QUrl(text));
    const auto file = DriveTable::current().toLinux(target);
    if (!file)
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file->string())));
}

} // namespace platform
