#pragma once
// A check box of the Setting page. Its value is the number the settings file stores:
// 1 checked, 2 grey, 0 unchecked; any other digit the file gives is kept, shown
// unchecked and counted as off, so that saving writes it back as it came.
#include <QCheckBox>

class SettingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    SettingCheckBox(const QString& caption, QWidget* parent);

    int Value() const;
    void setValue(int value);

protected:
    // A click checks a grey box and toggles the others; it never makes one grey.
    void nextCheckState() override;

private:
    // The value an unchecked box stands for.
    int m_uncheckedValue = 0;
};
