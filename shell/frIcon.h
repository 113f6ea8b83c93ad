#pragma once
// The About window: the product name and version on one page, a scrolling credits
// picture on the other.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class frIcon : public QWidget {
    Q_OBJECT
public:
    // Modal windows are owned by the owner and keep the rest of the program waiting.
    frIcon(QWidget* owner, bool modal);

    void Form_Load();
    void kvbutton2_Click();
    void kvbutton3_Click();
    void kvbutton1_Click();
    void Timer1_Timer();
    // Scrolls the box by one line per step between the value given last time and this one.
    void SyncScroll(QPlainTextEdit& box, int value);

    // The credits picture's top in twips; it moves in single precision.
    float imageTop() const { return m_imageTop; }

    QPushButton* kvbutton2;
    QPushButton* kvbutton3;
    QPushButton* kvbutton1;
    QWidget* PictureAbout;
    QWidget* PictureCredit;
    QLabel* Image1;
    QTimer* Timer1;
    // Outside the window, never seen: the credits as text, the thanks and a hidden "100000".
    QPlainTextEdit* txtCredit;
    QLabel* lblThanks;
    QPlainTextEdit* txtThanks;
    QLineEdit* Text1;

protected:
    // Tab moves only among the controls the user can see: the form keeps its text boxes and
    // "Close" outside the window.
    bool focusNextPrevChild(bool next) override;

private:
    void placeImage();
    void buildHiddenControls();

    float m_imageTop = 0;
    int m_scrollValue = 0;
};
