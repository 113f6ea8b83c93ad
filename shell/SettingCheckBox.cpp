// The Setting page's check boxes.
#include "shell/SettingCheckBox.h"

SettingCheckBox::SettingCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    // Moving to checked or grey drops the kept digit. Unchecking afterwards then gives 0, not the
    // digit the file gave.
    connect(this, &QCheckBox::stateChanged, this, [this](int state) {
        if (state != Qt::Unchecked)
            m_uncheckedValue = 0;
    });
}

int SettingCheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    // An unchecked box gives 0, or the other digit setValue kept. For example, setValue(5) shows
    // the box unchecked, and Value() returns 5 until the box is next checked.
    return m_uncheckedValue;
}

void SettingCheckBox::setValue(int value)
{
    m_uncheckedValue = value == 1 || value == 2 ? 0 : value;
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void SettingCheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
