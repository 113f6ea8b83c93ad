#pragma once
// The browsing desktop's music player window: a file box, "Open" and the player.
#include "platform/gui/FileChooser.h"

#include <QString>
#include <QWidget>

class Button;
class MediaPlayer;
class QLineEdit;

class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(platform::FileChooser& chooser, QWidget* parent = nullptr);

    QLineEdit* Text1() const { return m_text1; }
    Button* Button1() const { return m_button1; }
    MediaPlayer* WMP1() const { return m_wmp1; }

private:
    void Button1_Click();

    platform::FileChooser& m_cd1;
    // The open-file dialog's file name, which a cancel leaves as it was.
    QString m_fileName;
    QLineEdit* m_text1;
    Button* m_button1;
    MediaPlayer* m_wmp1;
};
