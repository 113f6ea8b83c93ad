// The browser window's layout and handlers. The browser is told exactly what the user
// typed; reading it as an address is the browser's own work.
#include "tools/safe-desktop/frmInternet.h"

#include "controls/button/StoredButton.h"
#include "platform/gui/ClassicFonts.h"
#include "platform/gui/Twips.h"
#include "tools/safe-desktop/PictureBox.h"
#include "tools/safe-desktop/SafeBrowserPage.h"
#include "tools/safe-desktop/SheltrixResource.h"

#include <QIcon>
#include <QLineEdit>
#include <QWebEngineView>
#include <algorithm>

namespace {

// Names the window object, and through SheltrixResource gives ":/sheltrix/frmInternet", the
// resource the four stored buttons read their settings from.
const QString Form = QStringLiteral("frmInternet");
// The browser's top edge in twips; the constructor and every resize use it, so the browser always
// starts at the same height below the buttons.
constexpr int ToolbarHeight = 480;

}

// Passing Qt::Window makes this a top-level window even when it has a parent.
frmInternet::frmInternet(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_cmdBack(new PictureBox(QStringLiteral("cmdBack"), this))
    , m_shapeButton1(new PictureBox(QStringLiteral("ShapeButton1"), this))
    , m_shapeButton2(new PictureBox(QStringLiteral("ShapeButton2"), this))
    , m_cmdStop(new PictureBox(QStringLiteral("cmdStop"), this))
    , m_button1(StoredButton(this, SheltrixResource(Form), QStringLiteral("Button1"), 0, 0, 1095, 495))
    , m_button2(StoredButton(this, SheltrixResource(Form), QStringLiteral("Button2"), 1200, 0, 1095, 495))
    , m_text1(new QLineEdit(QStringLiteral("Http:\\\\"), this))
    , m_button3(StoredButton(this, SheltrixResource(Form), QStringLiteral("Button3"), 9960, 0, 975, 495))
    , m_button4(StoredButton(this, SheltrixResource(Form), QStringLiteral("Button4"), 11040, 0, 855, 495))
    , m_webBrowser1(new QWebEngineView(this))
{
    setObjectName(Form);
    setWindowTitle(QStringLiteral("Safe Browser"));
    setWindowIcon(QIcon(SheltrixResource(QStringLiteral("Browser.png"))));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    setFont(platform::FormsFont());
    resize(px(11940), px(8745));

    m_cmdBack->setGeometry(twipsRect(0, 0, 1095, 495));
    m_shapeButton1->setGeometry(twipsRect(1200, 0, 1095, 495));
    m_shapeButton2->setGeometry(twipsRect(9960, 0, 975, 495));
    m_cmdStop->setGeometry(twipsRect(11040, 0, 855, 495));
    // Each picture box has the same rectangle as one stored button, e.g. cmdBack and Button1 both
    // at 0,0 and 1095 by 495. Lowering them puts them beneath the buttons.
    for (PictureBox* under : { m_cmdBack, m_shapeButton1, m_shapeButton2, m_cmdStop })
        under->lower();
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setAccessibleName(QStringLiteral("Address"));
    m_text1->setFont(platform::FormsFont());
    m_text1->setGeometry(twipsRect(2640, 80, 7335, 375));

    m_webBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // The page is parented to the view, so it is deleted with the view, and its download notices
    // open over the view.
    m_webBrowser1->setPage(new SafeBrowserPage(m_webBrowser1));
    m_webBrowser1->setGeometry(twipsRect(0, ToolbarHeight, 12015, 8295));
    m_webBrowser1->load(QUrl(QString::fromLatin1(StartAddress)));
    // The box shows where the page went, but keeps its own text while no page was reached.
    connect(m_webBrowser1, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        if (!url.isEmpty() && url != QUrl(QString::fromLatin1(StartAddress)))
            m_text1->setText(url.toString());
    });

    // Each entry pairs a button with the picture box under it and one handler, so a click on
    // either one runs that handler; for example, a click on Button3 or on ShapeButton2 calls
    // Navigate.
    for (auto [button, under, handler] : { std::tuple { m_button1, m_cmdBack, &frmInternet::GoBack },
             std::tuple { m_button2, m_shapeButton1, &frmInternet::GoForward },
             std::tuple { m_button3, m_shapeButton2, &frmInternet::Navigate },
             std::tuple { m_button4, m_cmdStop, &frmInternet::Stop } }) {
        connect(button, &Button::Click, this, handler);
        connect(under, &PictureBox::Click, this, handler);
    }
}

void frmInternet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Converts the twips height to pixels. The browser fills the window from there down, and
    // std::max keeps the height at zero when the window is shorter than the buttons' row.
    const int top = px(ToolbarHeight);
    m_webBrowser1->setGeometry(0, top, width(), std::max(0, height() - top));
}

void frmInternet::GoBack() { m_webBrowser1->back(); }

void frmInternet::GoForward() { m_webBrowser1->forward(); }

void frmInternet::Navigate() { m_webBrowser1->load(QUrl::fromUserInput(m_text1->text())); }

void frmInternet::Stop() { m_webBrowser1->stop(); }
