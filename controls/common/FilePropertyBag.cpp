// Property bag in a settings file. The file is read when the bag is made and written
// by flush; values keep their types, fonts included.
#include "controls/common/FilePropertyBag.h"

FilePropertyBag::FilePropertyBag(const QString& fileName, const QString& instanceName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
    , m_group(instanceName)
{
}

bool FilePropertyBag::flush()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString FilePropertyBag::key(const QString& name) const { return m_group + QLatin1Char('/') + name; }

std::optional<QVariant> FilePropertyBag::entry(const QString& name) const
{
    if (!m_settings->contains(key(name)))
        return std::nullopt;
    return m_settings->value(key(name));
}

bool FilePropertyBag::setEntry(const QString& name, const QVariant& value)
{
    if (!m_settings->isWritable())
        return false;
    m_settings->setValue(key(name), value);
    return true;
}

void FilePropertyBag::removeEntry(const QString& name) { m_settings->remove(key(name)); }
