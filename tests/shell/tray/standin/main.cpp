// Stand-ins for a desktop's tray host and notification server on a private session bus:
// a StatusNotifierWatcher that records the items registering with it, and a
// notification server that records every notification. The test reads both records
// through the org.orvalis.TestRecord interface.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

namespace {

// Holds what clients sent; main keeps one Record for the watcher and one for notifications.
// notifications has one line per Notify call, with its fields joined by '|'. closed holds the ids
// given to CloseNotification, written as text.
class Record : public QObject {
    Q_OBJECT
public:
    QStringList items;
    QStringList notifications;
    QStringList closed;
    uint lastId = 0;
};

class WatcherAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    explicit WatcherAdaptor(Record* record)
        : QDBusAbstractAdaptor(record)
        , m_record(record)
    {
    }
    QStringList items() const { return m_record->items; }
    // Always true, so an item that asks always finds a host present.
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public Q_SLOTS:
    // Appends without a check, so a service that registers twice is listed twice.
    void RegisterStatusNotifierItem(const QString& service)
    {
        m_record->items << service;
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString&) { }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    Record* m_record;
};

class NotificationsAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit NotificationsAdaptor(Record* record)
        : QDBusAbstractAdaptor(record)
        , m_record(record)
    {
    }

public Q_SLOTS:
    // The hints and actions are dropped. For summary "Second", icon "dialog-warning", replaces 0
    // and timeout -1 from "Orvalis Antivirus", the line reads "Orvalis
    // Antivirus|0|dialog-warning|Warning|Second|-1".
    uint Notify(const QString& application, uint replaces, const QString& icon, const QString& summary,
        const QString& body, const QStringList&, const QVariantMap&, int timeout)
    {
        m_record->notifications << QStringList { application, QString::number(replaces), icon, summary, body,
            QString::number(timeout) }
                                       .join(QLatin1Char('|'));
        // Pre-increment: the first call returns 1 and each later one the next number, even when
        // replaces names an earlier id.
        return ++m_record->lastId;
    }
    void CloseNotification(uint id) { m_record->closed << QString::number(id); }
    QStringList GetCapabilities() { return { QStringLiteral("body") }; }
    // The reference parameters become extra D-Bus outputs, following the returned name.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = QStringLiteral("Orvalis tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("stand-in");
    }

private:
    Record* m_record;
};

// Sits on the notifications Record, so the test reads both records at the path
// /org/freedesktop/Notifications.
class RecordAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.orvalis.TestRecord")
public:
    explicit RecordAdaptor(Record* record)
        : QDBusAbstractAdaptor(record)
        , m_record(record)
    {
    }

public Q_SLOTS:
    QStringList Notifications() { return m_record->notifications; }
    QStringList Closed() { return m_record->closed; }

private:
    Record* m_record;
};

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Record watcher;
    // Each adaptor is parented by its Record and is made before registerObject, so its interface
    // is exported with the object.
    new WatcherAdaptor(&watcher);
    Record notifications;
    new NotificationsAdaptor(&notifications);
    new RecordAdaptor(&notifications);
    // Objects are registered before the names, so a client that sees a name finds its objects. On
    // failure the watcher name never appears and the test's wait for it fails.
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher)
        || !bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "cannot take the stand-in names on the session bus\n");
        return 1;
    }
    // Runs until the test kills the process.
    return QCoreApplication::exec();
}

#include "main.moc"
