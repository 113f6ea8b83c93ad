#pragma once
// Folder windows of a file manager that publishes them on the session bus: the
// property OpenWindowsWithLocations of org.freedesktop.FileManager1, a map from each
// window's key to the locations it shows.
#include "platform/folderwindows/FolderWindows.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <set>

class QDBusMessage;
class QDBusServiceWatcher;

namespace platform {

class FileManagerBusWindows final : public QObject, public FolderWindowTracker {
    Q_OBJECT
public:
    explicit FileManagerBusWindows(QDBusConnection bus);

private slots:
    void ownerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void checkWindowObjects();

private:
    void fetch(bool wait);
    void take(const QVariant& value);
    void takeWindowObjects(const QDBusMessage& reply, const std::set<std::string>& asked);
    void publish();

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher;
    QTimer m_objectCheck;
    // The last value of the property, and the windows known to be gone although the
    // property still lists them: a file manager may keep a closed window's key until its
    // next change.
    std::vector<FolderWindow> m_published;
    std::set<std::string> m_gone;
};

} // namespace platform
