#pragma once
// The browsing desktop's start-up window: a borderless window over the whole desktop
// with the wallpaper, the top bar with "Start", and the start panel that opens the
// music player and the browser or ends the program.
#include "platform/gui/FileChooser.h"

#include <QPointer>
#include <QWidget>

class Button;
class Form2;
class PictureBox;
class frmInternet;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(platform::FileChooser& chooser, QWidget* parent = nullptr);

    // Shows the window over the whole screen with the start panel hidden.
    void Open();

    Button* Button1() const { return m_button1; }
    Button* Button2() const { return m_button2; }
    Button* Button3() const { return m_button3; }
    Button* Button4() const { return m_button4; }
    Button* Button5() const { return m_button5; }
    PictureBox* Image1() const { return m_image1; }
    PictureBox* PictureStart() const { return m_pictureStart; }
    // The open player and browser windows, null while not loaded.
    Form2* Player() const;
    frmInternet* Browser() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Button2_Click();
    void Image1_Click();
    void Button3_Click();
    void Button4_Click();
    void Button5_Click();
    // Where the desktop's own windows open, in screen coordinates.
    QRect roomBelowTopBar() const;

    platform::FileChooser& m_chooser;
    PictureBox* m_image1;
    Button* m_button1;
    Button* m_button2;
    PictureBox* m_pictureStart;
    Button* m_button3;
    Button* m_button4;
    Button* m_button5;
    QPointer<Form2> m_form2;
    QPointer<frmInternet> m_frmInternet;
};
