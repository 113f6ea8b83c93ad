#pragma once
// The About window: the product name and version on one page, a scrolling credits
// picture on the other.
#include <QWidget>

class QLabel;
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

    // The credits picture's top in twips; it moves in single precision.
    float imageTop() const { return m_imageTop; }

    QPushButton* kvbutton2;
    QPushButton* kvbutton3;
    QPushButton* kvbutton1;
    QWidget* PictureAbout;
    QWidget* PictureCredit;
    QLabel* Image1;
    QTimer* Timer1;

private:
    void placeImage();

    float m_imageTop = 0;
};
