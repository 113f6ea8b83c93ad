#pragma once
// The browsing desktop's web browser window: Back, Forward, the address box, Go and
// Stop above a browser that fills the rest of the window.
#include <QWidget>

class Button;
class PictureBox;
class QLineEdit;
class QWebEngineView;

class frmInternet : public QWidget {
    Q_OBJECT
public:
    // Where a new browser window starts.
    static constexpr const char* StartAddress = "http:///";

    explicit frmInternet(QWidget* parent = nullptr);

    Button* Button1() const { return m_button1; }
    Button* Button2() const { return m_button2; }
    Button* Button3() const { return m_button3; }
    Button* Button4() const { return m_button4; }
    PictureBox* cmdBack() const { return m_cmdBack; }
    PictureBox* ShapeButton1() const { return m_shapeButton1; }
    PictureBox* ShapeButton2() const { return m_shapeButton2; }
    PictureBox* cmdStop() const { return m_cmdStop; }
    QLineEdit* Text1() const { return m_text1; }
    QWebEngineView* WebBrowser1() const { return m_webBrowser1; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void GoBack();
    void GoForward();
    void Navigate();
    void Stop();

    PictureBox* m_cmdBack;
    PictureBox* m_shapeButton1;
    PictureBox* m_shapeButton2;
    PictureBox* m_cmdStop;
    Button* m_button1;
    Button* m_button2;
    QLineEdit* m_text1;
    Button* m_button3;
    Button* m_button4;
    QWebEngineView* m_webBrowser1;
};
