#pragma once
// Property bag kept in a settings file (INI form), one group per control instance.
#include "controls/common/PropertyBag.h"

#include <QSettings>
#include <memory>

class FilePropertyBag : public PropertyBag {
public:
    // Entries of the instance live in the group of that name inside the file.
    FilePropertyBag(const QString& fileName, const QString& instanceName);

    // Writes pending entries to the file; false when the file could not be written.
    bool flush();

protected:
    std::optional<QVariant> entry(const QString& name) const override;
    bool setEntry(const QString& name, const QVariant& value) override;
    void removeEntry(const QString& name) override;

private:
    QString key(const QString& name) const;

    std::unique_ptr<QSettings> m_settings;
    QString m_group;
};
