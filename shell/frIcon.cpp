// The About window.
#include "shell/frIcon.h"

#include "platform/gui/ClassicFonts.h"
#include "platform/gui/ControlSight.h"
#include "platform/gui/ProgramIcons.h"
#include "platform/gui/Twips.h"
#include "shell/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <iterator>

namespace {

// Each tick moves the picture up by this much; past the lowest top it starts again below.
constexpr float ScrollStep = 20.0F;
// At 20 twips per 50 ms tick, the top falls from 0 past -5800 on tick 291 (about 14.6 seconds) and
// then jumps to RestartTop.
constexpr float LowestTop = -5800.0F;
// This value is positive, so the picture comes back in from below the panel's top and rises again.
constexpr float RestartTop = 2090.0F;

// heading chooses the larger bold font and the blue pen in creditsPicture.
struct CreditLine {
    const char* text;
    bool heading;
};

// The credits; the last two lines are the thanks.
constexpr CreditLine Credits[] = {
    { "Orvalis Antivirus", true }, { "Version 2.0.2013", false }, { "", false }, { "Scan Engine", true },
    { "The Orvalis Team", false }, { "", false }, { "Signature Database", true }, { "The Orvalis Team", false },
    { "", false }, { "Protection and Tools", true }, { "The Orvalis Team", false }, { "", false },
    { "Thanks To", true }, { "Everyone who sent a sample", false }, { "and everyone who tested", false },
};
// This is counted from the end of Credits: txtThanks gets the last two lines.
constexpr std::size_t ThanksLines = 2;

QString creditsText(std::size_t first)
{
    QStringList lines;
    // Lines from first to the end are joined with newlines; when first equals the count, the
    // result is an empty string.
    for (std::size_t i = first; i < std::size(Credits); ++i)
        lines << QString::fromLatin1(Credits[i].text);
    return lines.join(QLatin1Char('\n'));
}

// The lines are centred on the window's middle, which lies middle pixels right of the
// picture's left edge.
QPixmap creditsPicture(QSize size, int middle)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Lines start an eighth of the way down and step 34 pixels each inside a 30-pixel box; the
    // fifteenth line starts 476 pixels below the first.
    int y = size.height() / 8;
    for (const auto& line : Credits) {
        painter.setFont(platform::ClassicFont(platform::Face::TimesNewRoman, line.heading ? 14 : 11, line.heading));
        painter.setPen(line.heading ? QColor(0x0D, 0x3A, 0x6E) : Qt::black);
        // Each box is 2 * middle wide from the left edge, so its centre falls at middle.
        painter.drawText(QRect(0, y, 2 * middle, 30), Qt::AlignCenter, QString::fromLatin1(line.text));
        y += 34;
    }
    return picture;
}

}

// A non-modal window is made without a parent and stands alone; WA_DeleteOnClose frees it when it
// closes in either case.
frIcon::frIcon(QWidget* owner, bool modal)
    : QWidget(modal ? owner : nullptr,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frIcon"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(ProgramIcons::Suite());
    setFixedSize(px(4935), px(3615));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // rect() already has the fixed size set above, which is why centring over the owner comes
    // after setFixedSize.
    if (owner != nullptr)
        move(owner->geometry().center() - rect().center());

    kvbutton2 = addButton(this, QStringLiteral("kvbutton2"), QStringLiteral("About"), twipsRect(0, 0, 2415, 855));
    kvbutton3
        = addButton(this, QStringLiteral("kvbutton3"), QStringLiteral("Creadit Team"), twipsRect(2400, 0, 2535, 855));
    kvbutton1
        = addButton(this, QStringLiteral("kvbutton1"), QStringLiteral("Close"), twipsRect(13680, 11640, 1455, 495));

    PictureAbout = addPanel(this, QStringLiteral("PictureAbout"), twipsRect(0, 840, 4935, 2775));
    const struct {
        const char* name;
        const char* text;
        int top;
    } labels[] = {
        { "lName", "Orvalis Antivirus", 600 },
        { "lVersion", "Version 2.0.2013", 1080 },
        { "lAbout", "Scans files, folders and drives for Windows malware", 1560 },
    };
    for (const auto& label : labels) {
        QLabel* shown = addLabel(PictureAbout, QString::fromLatin1(label.name), QString::fromLatin1(label.text),
            twipsRect(120, label.top, 4695, 375));
        shown->setAlignment(Qt::AlignCenter);
        // The name label is picked out by its top of 600 twips, so moving it also drops its larger
        // font.
        if (label.top == 600)
            shown->setFont(platform::ClassicFont(platform::Face::TimesNewRoman, 12));
    }

    PictureCredit = addPanel(this, QStringLiteral("PictureCredit"), twipsRect(0, 840, 4935, 10335));
    PictureCredit->setVisible(false);
    Image1 = addLabel(PictureCredit, QStringLiteral("Image1"), QString(), twipsRect(240, 0, 5760, 8565));
    Image1->setScaledContents(true);
    // middle is the window's centre measured from Image1's left edge; the pixmap is drawn at the
    // label's own size, so scaling leaves that centre in place.
    Image1->setPixmap(creditsPicture(Image1->size(), width() / 2 - Image1->x()));

    buildHiddenControls();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer runs only after the credits button is pressed; Form_Load stops it.
    Timer1->setInterval(50);

    connect(kvbutton2, &QPushButton::clicked, this, &frIcon::kvbutton2_Click);
    connect(kvbutton3, &QPushButton::clicked, this, &frIcon::kvbutton3_Click);
    connect(kvbutton1, &QPushButton::clicked, this, &frIcon::kvbutton1_Click);
    connect(Timer1, &QTimer::timeout, this, &frIcon::Timer1_Timer);
}

void frIcon::buildHiddenControls()
{
    txtCredit = new QPlainTextEdit(creditsText(0), PictureCredit);
    txtCredit->setObjectName(QStringLiteral("txtCredit"));
    txtCredit->setGeometry(twipsRect(6240, 240, 4095, 2415));
    lblThanks = addLabel(this, QStringLiteral("lblThanks"), QStringLiteral("Thanks To:"), twipsRect(13680, 9240, 1455, 255));
    txtThanks = new QPlainTextEdit(creditsText(std::size(Credits) - ThanksLines), this);
    txtThanks->setObjectName(QStringLiteral("txtThanks"));
    txtThanks->setGeometry(twipsRect(13680, 9600, 4095, 1815));
    Text1 = new QLineEdit(QStringLiteral("100000"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(13680, 12240, 1215, 285));
    Text1->setVisible(false);
}

void frIcon::Form_Load() { Timer1->stop(); }

void frIcon::kvbutton2_Click()
{
    // The picture keeps moving behind the About page.
    PictureAbout->setVisible(true);
    PictureCredit->setVisible(false);
}

void frIcon::kvbutton3_Click()
{
    PictureAbout->setVisible(false);
    PictureCredit->setVisible(true);
    // Starting a running QTimer restarts it, so repeated clicks do not speed up the picture.
    Timer1->start();
}

void frIcon::kvbutton1_Click() { hide(); }

bool frIcon::focusNextPrevChild(bool next) { return platform::FocusNextInSight(*this, next); }

void frIcon::Timer1_Timer()
{
    m_imageTop -= ScrollStep;
    // The test is strict: -5800 itself is still shown, and the next step, -5820, goes to
    // RestartTop.
    if (m_imageTop < LowestTop)
        m_imageTop = RestartTop;
    placeImage();
}

void frIcon::SyncScroll(QPlainTextEdit& box, int value)
{
    QScrollBar* bar = box.verticalScrollBar();
    // At most one of the two loops runs, one single step per unit, so going from 2 to 5 adds three
    // steps; m_scrollValue is shared by every box passed in.
    for (int step = m_scrollValue; step < value; ++step)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    for (int step = m_scrollValue; step > value; --step)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    m_scrollValue = value;
}

void frIcon::placeImage()
{
    // Only the top moves; the float twips value is converted by px, and x stays where it was set
    // at construction.
    Image1->move(Image1->x(), px(m_imageTop));
}
