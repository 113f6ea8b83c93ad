// Folder windows read from the file manager's bus property.
#include "platform/folderwindows/FileManagerBusWindows.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QXmlStreamReader>
#include <algorithm>

namespace platform {

namespace {

    const QString Service = QStringLiteral("org.freedesktop.FileManager1");
    const QString ObjectPath = QStringLiteral("/org/freedesktop/FileManager1");
    const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
    const QString Property = QStringLiteral("OpenWindowsWithLocations");
    // Where a GTK file manager keeps one object per open window; a window whose object is
    // gone is closed whatever the property still says.
    const QString WindowObjects = QStringLiteral("/org/gnome/Nautilus/window");
    constexpr int CallTimeoutMs = 2000;
    constexpr int ObjectCheckMs = 1000;

    // Never starts the file manager: a call that finds no owner fails.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(Service, path, interface, method);
        message.setAutoStartService(false);
        return message;
    }

    // a{sas}: each window's key and the locations it shows. Anything else is no windows.
    std::vector<FolderWindow> windowsIn(const QVariant& value)
    {
        std::vector<FolderWindow> windows;
        if (!value.canConvert<QDBusArgument>())
            return windows;
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("a{sas}"))
            return windows;
        argument.beginMap();
        while (!argument.atEnd()) {
            QString key;
            QStringList locations;
            argument.beginMapEntry();
            argument >> key >> locations;
            argument.endMapEntry();
            FolderWindow window { key.toStdString(), {} };
            for (const QString& location : locations)
                window.locations.push_back(location.toStdString());
            windows.push_back(std::move(window));
        }
        argument.endMap();
        return windows;
    }

    std::set<std::string> childNodes(const QString& xml)
    {
        std::set<std::string> names;
        QXmlStreamReader reader(xml);
        int depth = 0;
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                ++depth;
                if (depth == 2 && reader.name() == QLatin1String("node"))
                    names.insert(reader.attributes().value(QLatin1String("name")).toString().toStdString());
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        return names;
    }

    bool isWindowObject(const std::string& key)
    {
        return QString::fromStdString(key).startsWith(WindowObjects + QLatin1Char('/'));
    }

} // namespace

FileManagerBusWindows::FileManagerBusWindows(QDBusConnection bus)
    : m_bus(std::move(bus))
    , m_watcher(new QDBusServiceWatcher(Service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this))
{
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &FileManagerBusWindows::ownerChanged);
    m_bus.connect(Service, ObjectPath, PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    m_objectCheck.setInterval(ObjectCheckMs);
    connect(&m_objectCheck, &QTimer::timeout, this, &FileManagerBusWindows::checkWindowObjects);
    // Asking whether the name has an owner starts nothing.
    if (m_bus.isConnected() && m_bus.interface()->isServiceRegistered(Service))
        fetch(true);
}

void FileManagerBusWindows::ownerChanged(const QString&, const QString&, const QString& newOwner)
{
    // Another process: its windows have keys of their own.
    m_published.clear();
    m_gone.clear();
    publish();
    if (!newOwner.isEmpty())
        fetch(false);
}

void FileManagerBusWindows::propertiesChanged(
    const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
{
    // The value is asked for again rather than taken from the signal: a signal that comes
    // in just after the listener joined may be handed over behind later ones, while
    // answers to our own questions come in the order they were asked.
    if (interface == Service && (changed.contains(Property) || invalidated.contains(Property)))
        fetch(false);
}

void FileManagerBusWindows::fetch(bool wait)
{
    QDBusMessage message = call(ObjectPath, PropertiesInterface, QStringLiteral("Get"));
    message << Service << Property;
    if (wait) {
        const QDBusMessage reply = m_bus.call(message, QDBus::Block, CallTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            take(reply.arguments().constFirst().value<QDBusVariant>().variant());
        return;
    }
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(message, CallTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusMessage reply = done->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            take(reply.arguments().constFirst().value<QDBusVariant>().variant());
    });
}

void FileManagerBusWindows::take(const QVariant& value)
{
    m_published = windowsIn(value);
    // A key that left the property may come back only as a new window.
    std::erase_if(m_gone, [this](const std::string& key) {
        return std::none_of(
            m_published.begin(), m_published.end(), [&](const FolderWindow& w) { return w.key == key; });
    });
    publish();
}

void FileManagerBusWindows::publish()
{
    std::vector<FolderWindow> now;
    bool objects = false;
    for (const auto& window : m_published) {
        if (!m_gone.contains(window.key))
            now.push_back(window);
        objects = objects || isWindowObject(window.key);
    }
    if (objects)
        m_objectCheck.start();
    else
        m_objectCheck.stop();
    update(std::move(now));
}

void FileManagerBusWindows::checkWindowObjects()
{
    const QDBusMessage message
        = call(WindowObjects, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    // Only windows known when the question went out can be judged by its answer.
    std::set<std::string> asked;
    for (const auto& window : m_published)
        asked.insert(window.key);
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(message, CallTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
        [this, asked = std::move(asked)](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            takeWindowObjects(done->reply(), asked);
        });
}

void FileManagerBusWindows::takeWindowObjects(const QDBusMessage& reply, const std::set<std::string>& asked)
{
    // A path that is gone holds no windows; any other failure says nothing about them.
    std::set<std::string> alive;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        alive = childNodes(reply.arguments().constFirst().toString());
    else if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownObject"))
        return;
    const auto prefix = (WindowObjects + QLatin1Char('/')).toStdString();
    bool changed = false;
    for (const auto& window : m_published) {
        if (asked.contains(window.key) && isWindowObject(window.key)
            && !alive.contains(window.key.substr(prefix.size())))
            changed = m_gone.insert(window.key).second || changed;
    }
    if (changed)
        publish();
}

} // namespace platform
