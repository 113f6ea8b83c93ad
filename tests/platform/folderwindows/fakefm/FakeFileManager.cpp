// A file manager for the bus tests: owns org.freedesktop.FileManager1 and publishes the
// windows that its input describes, one command a line, answering "ok" to each:
//   show KEY URL...   the window KEY shows these locations (a new key is a new window)
//   forget KEY        the window leaves the property
//   object N          the object /org/gnome/Nautilus/window/N exists
//   unobject N        it no longer does
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMap>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>

using WindowMap = QMap<QString, QStringList>;
// Lets the map travel inside a QVariant; main also registers it with D-Bus so it can be sent.
Q_DECLARE_METATYPE(WindowMap)

class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
    Q_PROPERTY(WindowMap OpenWindowsWithLocations READ openWindows)
public:
    // Read by the bus for the exported property, since main registers the object with
    // ExportAllProperties.
    WindowMap openWindows() const { return m_windows; }

    void set(const QString& key, const QStringList& locations)
    {
        // An empty list removes the key, so both forget and a show with no URLs take the window
        // out.
        if (locations.isEmpty())
            m_windows.remove(key);
        else
            m_windows[key] = locations;
        // Sent on every call, even when nothing changed, with the whole map as the new value and
        // no invalidated names.
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        signal << QStringLiteral("org.freedesktop.FileManager1")
               << QVariantMap { { QStringLiteral("OpenWindowsWithLocations"), QVariant::fromValue(m_windows) } }
               << QStringList();
        QDBusConnection::sessionBus().send(signal);
    }

private:
    WindowMap m_windows;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Registered before the object is exported, so the property can be marshalled when it is read.
    qDBusRegisterMetaType<WindowMap>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    FileManager manager;
    std::map<QString, std::unique_ptr<QObject>> windowObjects;
    // Exits with 1 if the object or the name cannot be registered; the test then never reads
    // "ready".
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
            QDBusConnection::ExportAllProperties)
        || !bus.registerService(QStringLiteral("org.freedesktop.FileManager1")))
        return 1;

    // The notifier lets the one event loop both serve the bus and read commands from stdin.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const QString line = in.readLine();
        // A null line means stdin ended, and the fake quits.
        if (line.isNull()) {
            QCoreApplication::quit();
            return;
        }
        // Splitting on spaces drops empty words, so a URL cannot hold a space and a "show KEY"
        // with no URLs removes the window.
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString command = words.isEmpty() ? QString() : words.takeFirst();
        const QString argument = words.isEmpty() ? QString() : words.takeFirst();
        // Built for every command but used only by object and unobject.
        const QString objectPath = QStringLiteral("/org/gnome/Nautilus/window/") + argument;
        if (command == QLatin1String("show"))
            manager.set(argument, words);
        else if (command == QLatin1String("forget"))
            manager.set(argument, {});
        else if (command == QLatin1String("object")) {
            // The map keeps the QObject alive while the bus has it registered; an earlier one
            // under the same number is replaced.
            windowObjects[argument] = std::make_unique<QObject>();
            bus.registerObject(objectPath, windowObjects[argument].get());
        } else if (command == QLatin1String("unobject")) {
            // Unregistered before it is destroyed, so the bus never holds a dangling pointer.
            bus.unregisterObject(objectPath);
            windowObjects.erase(argument);
        }
        // Unknown or empty commands are answered "ok" too.
        std::puts("ok");
        std::fflush(stdout);
    });
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "FakeFileManager.moc"
