#pragma once
// The settings stored with a window for one of its controls: a read-only property bag
// over the window's settings file among the program's resources. Picture entries name
// a picture file stored beside the settings file and read as that file's bytes.
#include "controls/common/PropertyBag.h"

#include <QSettings>
#include <memory>

class FormSettings : public PropertyBag {
public:
    // form: the settings file's name without ".ini" in the resource folder; control:
    // the group of the control inside it.
    FormSettings(const QString& form, const QString& control);

    // Where the program's own forms and pictures lie.
    static QString ResourceFolder();

protected:
    std::optional<QVariant> entry(const QString& name) const override;
    // The stored settings belong to the program: a control never writes them back.
    bool setEntry(const QString& name, const QVariant& value) override;
    void removeEntry(const QString& name) override;

private:
    std::unique_ptr<QSettings> m_settings;
    QString m_group;
};
