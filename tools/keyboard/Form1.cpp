// The keys are labels the mouse passes through; the window hit-tests its own events.
#include "tools/keyboard/Form1.h"

#include "controls/common/SystemColors.h"
#include "platform/gui/ClassicFonts.h"
#include "platform/gui/ProgramIcons.h"
#include "platform/gui/Topmost.h"
#include "tools/keyboard/KeyLayout.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// SystemColors::Translate resolves a system colour; any other value keeps only its low 24 bits as
// the RGB value, dropping the top byte before OleColor splits it into red, green and blue.
QColor ToQColor(OvColor colour)
{
    const OvColor rgb = SystemColors::Translate(colour).value_or(colour & 0xFFFFFFu);
    return QColor(OleColor::RedOf(rgb), OleColor::GreenOf(rgb), OleColor::BlueOf(rgb));
}

} // namespace

Form1::Form1(platform::Keystrokes& keystrokes, QWidget* parent)
    : QWidget(parent)
    , m_keystrokes(keystrokes)
{
    // These flags, WA_ShowWithoutActivating and NoFocus together keep the keyboard from becoming
    // the active window, so each typed character reaches the window that already holds the focus.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // The client area is exactly the size of the key table's area, so every key rectangle from
    // KeyLayout fits inside it.
    setFixedSize(KeyLayout::ClientWidth, KeyLayout::ClientHeight);
    setWindowIcon(ProgramIcons::Keyboard());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::black);
    setPalette(background);
    // Tracking delivers mouseMoveEvent with no button held, so the hover highlight follows the
    // pointer.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);

    const QFont keyFont = platform::ClassicFont(platform::Face::MsSansSerif, 13.5);
    // m_keys and KeyLayout::Keys() both hold 43 entries in the same order, so index i names the
    // same key in both and KeyAt's result indexes m_keys directly.
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const KeyLayout::Key& place = KeyLayout::Keys()[i];
        auto* key
            = new QLabel(QString::fromLatin1(place.caption.data(), static_cast<qsizetype>(place.caption.size())), this);
        key->setObjectName(QStringLiteral("Key%1").arg(i));
        key->setGeometry(place.left, place.top, place.width, place.height);
        key->setFrameStyle(QFrame::Box | QFrame::Plain);
        key->setAlignment(Qt::AlignCenter);
        key->setFont(keyFont);
        key->setAutoFillBackground(true);
        // The labels let mouse events through, so Form1's own handlers receive every move and
        // press in client coordinates and do the hit-testing through KeyAt.
        key->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette colours = key->palette();
        colours.setColor(QPalette::WindowText, ToQColor(KeyTextColour));
        key->setPalette(colours);
        m_keys[i] = key;
    }

    // Each press restarts the single-shot timer, so the keymap is restored KeymapRestoreDelayMs
    // after the last press, not after each one.
    m_restoreKeymap.setSingleShot(true);
    m_restoreKeymap.setInterval(KeymapRestoreDelayMs);
    connect(&m_restoreKeymap, &QTimer::timeout, this, [this] { m_keystrokes.RestoreKeymap(); });

    platform::SetTopMost(*this, -1);
    // Every key starts painted in RestColour before the window first shows.
    ResetKeyColors();
    setWindowTitle(QString::fromLatin1(Caption));
}

void Form1::Paint(QLabel& key, OvColor colour)
{
    QPalette colours = key.palette();
    colours.setColor(QPalette::Window, ToQColor(colour));
    key.setPalette(colours);
}

// The title bar is as high as the window manager made it: the frame's edge above the
// client area. Without a frame the whole window is keyboard.
bool Form1::IsPointOnKeyboard(QPoint screenPoint) const
{
    const QRect frame = frameGeometry();
    // The gap between the frame's top and the client area's top is the title bar. For example, a
    // frame top of 100 and a client top of 130 give 30, so only y values above 130 count as
    // keyboard.
    const int titleBar = geometry().top() - frame.top();
    const int x = screenPoint.x();
    const int y = screenPoint.y();
    // The comparisons are strict, so a point on any frame edge or on the title bar's lower edge is
    // outside.
    return frame.left() < x && x < frame.left() + frame.width() && frame.top() + titleBar < y
        && y < frame.top() + frame.height();
}

void Form1::ResetKeyColors()
{
    for (QLabel* key : m_keys)
        Paint(*key, RestColour);
}

void Form1::HighlightKeyAt(QPoint point, OvColor colour)
{
    // Points on a key's border or in the gaps between keys match no key, and nothing is painted.
    if (const auto index = KeyLayout::KeyAt(point.x(), point.y()))
        Paint(*m_keys[*index], colour);
}

void Form1::PressKeyAt(QPoint point, OvColor colour)
{
    const auto index = KeyLayout::KeyAt(point.x(), point.y());
    if (!index)
        return;
    // The result of Type is not checked: the key is painted and the restore timer starts even when
    // typing failed.
    Paint(*m_keys[*index], colour);
    KeyLayout::Type(KeyLayout::Keys()[*index], m_keystrokes);
    m_restoreKeymap.start();
}

void Form1::Hover(QPoint point)
{
    // Resetting first leaves at most one key highlighted after each event.
    ResetKeyColors();
    HighlightKeyAt(point, HoverColour);
}

void Form1::mouseMoveEvent(QMouseEvent* event) { Hover(event->position().toPoint()); }

void Form1::mousePressEvent(QMouseEvent* event)
{
    Hover(event->position().toPoint());
    // Only a left press types, and only below the title bar. The global position is used because
    // frameGeometry is in screen coordinates, while KeyAt takes client coordinates.
    if (event->button() == Qt::LeftButton && IsPointOnKeyboard(event->globalPosition().toPoint()))
        PressKeyAt(event->position().toPoint(), PressedColour);
}

void Form1::mouseReleaseEvent(QMouseEvent* event) { Hover(event->position().toPoint()); }

// When the pointer leaves the window, no key stays highlighted.
void Form1::leaveEvent(QEvent*) { ResetKeyColors(); }
