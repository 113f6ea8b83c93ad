// Stored control settings read from the program's resources.
#include "controls/common/FormSettings.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Only these two names are treated as pictures; every other entry is returned as stored.
bool IsPictureKey(const QString& name)
{
    return name == QLatin1String("Picture") || name == QLatin1String("MouseIcon");
}

}

// For a form of "res/Main" the settings come from "res/Main.ini" and pictures are looked up under
// "res/".
FormSettings::FormSettings(const QString& form, const QString& control)
    : m_settings(std::make_unique<QSettings>(form + QStringLiteral(".ini"), QSettings::IniFormat))
    , m_folder(QFileInfo(form).path() + QLatin1Char('/'))
    , m_group(control)
{
}

std::optional<QVariant> FormSettings::entry(const QString& name) const
{
    const QString key = m_group + QLatin1Char('/') + name;
    if (!m_settings->contains(key))
        return std::nullopt;
    const QVariant value = m_settings->value(key);
    if (!IsPictureKey(name))
        return value;
    QFile picture(m_folder + value.toString());
    // A picture file that cannot be opened still counts as a present entry, but yields an empty
    // QVariant rather than nullopt.
    if (!picture.open(QIODevice::ReadOnly))
        return QVariant();
    return QVariant(picture.readAll());
}

// Every write reports failure, and removal leaves the file as it was.
bool FormSettings::setEntry(const QString&, const QVariant&) { return false; }

void FormSettings::removeEntry(const QString&) { }
