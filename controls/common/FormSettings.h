#pragma once
// The settings stored with a window for one of its controls: a read-only property bag
// over the window's settings file among its program's resources. Picture entries name
// a picture file stored beside the settings file and read as that file's bytes.
#include "controls/common/PropertyBag.h"

#include <QSettings>
#include <memory>

class FormSettings : public PropertyBag {
public:
    // form: the settings file's path without ".ini"; control: the group of the control
    // inside it.
    FormSettings(const QString& form, const QString& control);

protected:
    std::optional<QVariant> entry(const QString& name) const override;
    // The stored settings belong to the program: a control never writes them back.
    bool setEntry(const QString& name, const QVariant& value) override;
    void removeEntry(const QString& name) override;

private:
    std::unique_ptr<QSettings> m_settings;
    QString m_folder;
    QString m_group;
};
