// The button widget: write accessors with their notices and presets, the new
// instance, the repaint with its size rules, and the input handlers.
#include "controls/button/Button.h"

#include "controls/button/ButtonAccessible.h"
#include "controls/button/ButtonPainter.h"
#include "controls/button/ButtonPresets.h"
#include "controls/common/FormsInput.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <array>

namespace {

// A newly placed button is 1200 x 500 twips.
constexpr int NewWidth = 80;
constexpr int NewHeight = 33;

// applyCursor uses MouseIcon as the cursor only when MousePointer equals this value and the icon
// is not null; otherwise it falls back to the table below or to no cursor of its own.
constexpr std::int16_t CustomPointer = 99;

// The surface's mouse pointers 1 to 15.
constexpr std::array<Qt::CursorShape, 15> Pointers = { Qt::ArrowCursor, Qt::CrossCursor, Qt::IBeamCursor,
    Qt::ArrowCursor, Qt::SizeAllCursor, Qt::SizeBDiagCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor, Qt::SizeHorCursor,
    Qt::UpArrowCursor, Qt::WaitCursor, Qt::ForbiddenCursor, Qt::BusyCursor, Qt::WhatsThisCursor, Qt::SizeAllCursor };

// Drop effects: copy 1, move 2.
std::int32_t EffectOf(Qt::DropActions actions)
{
    // Each flag sets its own bit, so copy and move together give 3, and an action with neither
    // flag, such as Qt::LinkAction alone, gives 0.
    return (actions.testFlag(Qt::CopyAction) ? 1 : 0) | (actions.testFlag(Qt::MoveAction) ? 2 : 0);
}

// The image with every pixel of the colour made see-through.
QImage SeeThrough(const QImage& image, OvColor colour)
{
    // Converting to ARGB32 gives every pixel one 32-bit QRgb with an alpha channel, so the
    // scan-line cast below holds whatever format the input had, and writing 0 makes a pixel fully
    // transparent.
    QImage face = image.convertToFormat(QImage::Format_ARGB32);
    // qRgb sets alpha to 255, so only fully opaque pixels of exactly this colour match; a pixel
    // that differs in alpha or in any one channel stays as it is.
    const QRgb key = qRgb(OleColor::RedOf(colour), OleColor::GreenOf(colour), OleColor::BlueOf(colour));
    for (int y = 0; y < face.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if (row[x] == key)
                row[x] = 0;
        }
    }
    return face;
}

} // namespace

Button::Button(QWidget* parent, const QString& displayName)
    : QWidget(parent)
    , m_font(ambientFont())
{
    // An empty display name leaves the object name unset, and InitProperties still stores it as
    // the (empty) caption.
    if (!displayName.isEmpty())
        setObjectName(displayName);
    // Mouse tracking delivers mouseMoveEvent with no button held, which hovering and the MouseMove
    // signal depend on.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // InitProperties ends with the first Repaint, so the widget has a painted face and mask before
    // it is first shown.
    InitProperties(displayName);
    // Called by every Button, but the factory is installed only once.
    ButtonAccessible::InstallFactory();
}

void Button::InitProperties(const QString& displayName)
{
    {
        // While m_sizing is true, resizeEvent skips its Repaint, so no run paints the properties
        // before they are filled in below; the rollback restores false when the block ends.
        QScopedValueRollback sizing(m_sizing, true);
        resize(NewWidth, NewHeight);
    }
    ButtonProperties& p = m_properties;
    p.buttonStyle = EnumButtonStyle::Visual;
    p.buttonStyleColors = EnumButtonStyleColors::SingleColor;
    p.buttonShape = EnumButtonShape::Rectangle;
    p.captionAlignment = EnumCaptionAlignment::CenterCaption;
    p.pictureAlignment = EnumPictureAlignment::CenterPicture;
    p.buttonTheme = EnumButtonTheme::NoTheme;
    // All three back colours start equal, so hover and press show the same back colour until one
    // of them is set.
    p.backColor = p.backColorPressed = p.backColorHover = 0x8000000F;
    p.buttonType = EnumButtonType::Button;
    p.captionStyle = EnumCaptionStyle::Normal;
    p.captionEffect = EnumCaptionEffect::Default;
    p.dropDown = EnumDropDown::None;
    p.foreColor = 0;
    p.foreColorPressed = 255;
    p.foreColorHover = 16711680;
    p.effectColor = 16777215;
    p.caption = displayName;
    p.focusRect = true;
    p.value = false;
    p.handPointer = false;
    p.picture = QImage();
    p.pictureGray = false;
    // The base call, not the override, so construction raises no Enabled notice and no extra run.
    QWidget::setEnabled(true);
    // Only the family is replaced; size and the other attributes stay those of the ambient font.
    m_font.setFamily(QStringLiteral("Tahoma"));
    QWidget::setFont(m_font);
    Repaint();
}

// A button without a parent takes the application's font.
QFont Button::ambientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

template <typename T> void Button::assign(T& property, const T& value, const char* name)
{
    // The value is stored even when it equals the old one, so every accessor call raises a notice
    // and runs the painter.
    property = value;
    changed(name);
}

void Button::changed(const char* name)
{
    emit propertyChanged(QLatin1String(name));
    // Caption also renames the widget for assistive technology and Value announces a checked
    // change; every other name only notifies and repaints.
    if (qstrcmp(name, "Caption") == 0) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    } else if (qstrcmp(name, "Value") == 0) {
        announceChecked();
    }
    Repaint();
}

void Button::announceChecked()
{
    // Only the checked flag is marked as changed; assistive technology reads the new value from
    // ButtonAccessible::state, which reports Value.
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent event(this, checked);
    QAccessible::updateAccessibility(&event);
}

void Button::setButtonShape(EnumButtonShape value) { assign(m_properties.buttonShape, value, "ButtonShape"); }

void Button::setButtonStyle(EnumButtonStyle value)
{
    // Unlike assign, only ButtonStyle is announced; the colours ApplyStyle sets afterwards raise
    // no notices of their own.
    m_properties.buttonStyle = value;
    emit propertyChanged(QStringLiteral("ButtonStyle"));
    ButtonPresets::ApplyStyle(m_properties);
    Repaint();
}

void Button::setButtonStyleColors(EnumButtonStyleColors value)
{
    assign(m_properties.buttonStyleColors, value, "ButtonStyleColors");
}

void Button::setButtonTheme(EnumButtonTheme value)
{
    // As with the style, only ButtonTheme is announced; the colours ApplyTheme sets raise no
    // notices.
    m_properties.buttonTheme = value;
    emit propertyChanged(QStringLiteral("ButtonTheme"));
    ButtonPresets::ApplyTheme(m_properties);
    Repaint();
}

void Button::setButtonType(EnumButtonType value) { assign(m_properties.buttonType, value, "ButtonType"); }
void Button::setCaptionAlignment(EnumCaptionAlignment value)
{
    assign(m_properties.captionAlignment, value, "CaptionAlignment");
}
void Button::setCaptionEffect(EnumCaptionEffect value) { assign(m_properties.captionEffect, value, "CaptionEffect"); }
void Button::setCaptionStyle(EnumCaptionStyle value) { assign(m_properties.captionStyle, value, "CaptionStyle"); }
void Button::setDropDown(EnumDropDown value) { assign(m_properties.dropDown, value, "DropDown"); }
void Button::setPictureAlignment(EnumPictureAlignment value)
{
    assign(m_properties.pictureAlignment, value, "PictureAlignment");
}
void Button::setBackColor(OvColor value) { assign(m_properties.backColor, value, "BackColor"); }
void Button::setBackColorPressed(OvColor value) { assign(m_properties.backColorPressed, value, "BackColorPressed"); }
void Button::setBackColorHover(OvColor value) { assign(m_properties.backColorHover, value, "BackColorHover"); }
void Button::setBorderColor(OvColor value) { assign(m_properties.borderColor, value, "BorderColor"); }
void Button::setBorderColorPressed(OvColor value)
{
    assign(m_properties.borderColorPressed, value, "BorderColorPressed");
}
void Button::setBorderColorHover(OvColor value) { assign(m_properties.borderColorHover, value, "BorderColorHover"); }
void Button::setForeColor(OvColor value) { assign(m_properties.foreColor, value, "ForeColor"); }
void Button::setForeColorPressed(OvColor value) { assign(m_properties.foreColorPressed, value, "ForeColorPressed"); }
void Button::setForeColorHover(OvColor value) { assign(m_properties.foreColorHover, value, "ForeColorHover"); }
void Button::setEffectColor(OvColor value) { assign(m_properties.effectColor, value, "EffectColor"); }
void Button::setCaption(const QString& value) { assign(m_properties.caption, value, "Caption"); }
void Button::setFocusRect(bool value) { assign(m_properties.focusRect, value, "FocusRect"); }
void Button::setValue(bool value) { assign(m_properties.value, value, "Value"); }
void Button::setHandPointer(bool value) { assign(m_properties.handPointer, value, "HandPointer"); }
void Button::setPicture(const QImage& value) { assign(m_properties.picture, value, "Picture"); }
void Button::setPictureGray(bool value) { assign(m_properties.pictureGray, value, "PictureGray"); }

void Button::setEnabled(bool value)
{
    // When the enabled state really changes, the base call already triggers changeEvent's Repaint;
    // changed then raises the Enabled notice and runs the painter once more.
    QWidget::setEnabled(value);
    changed("Enabled");
}

void Button::setFont(const QFont& value)
{
    // m_font is what the painter and Font() use; the widget font is kept in step with it.
    m_font = value;
    QWidget::setFont(value);
    changed("Font");
}

void Button::setMousePointer(std::int16_t value) { assign(m_mousePointer, value, "MousePointer"); }
void Button::setMouseIcon(const QImage& value) { assign(m_mouseIcon, value, "MouseIcon"); }

// Only schedules a paint of the stored face; the face painter does not run.
void Button::Refresh() { update(); }

void Button::Repaint()
{
    // The shape can demand another size; the resize comes first so the canvas below is made at the
    // final width() and height().
    const QSize wanted = ButtonPainter::SizeFor(size(), m_properties.buttonShape);
    if (wanted != size()) {
        // The resize's own event must not start a second run inside this one.
        QScopedValueRollback sizing(m_sizing, true);
        resize(wanted);
    }
    QImage image = PaintSurface::Canvas(size(), devicePixelRatioF());
    if (image.isNull()) {
        // Nothing to paint on: a window of no size, or one too large to hold.
        m_image = QImage();
        m_face = QImage();
        update();
        return;
    }
    ButtonPainter::Outcome outcome;
    {
        // The surface ends with this block, so nothing is still painting on image when it is
        // stored below.
        PaintSurface surface(image, m_font);
        ButtonPaintContext context { surface, m_properties, m_state, m_memory, isEnabled(), width(), height(),
            m_memory.surfaceForeColor };
        outcome = ButtonPainter::Paint(context);
        // The painter may change the context's foreColor; writing it back lets the next run start
        // from it.
        m_memory.surfaceForeColor = context.foreColor;
    }
    m_image = image;
    // When the painter left the face transparent, pixels of its back colour become see-through;
    // otherwise m_face is the painted image itself.
    m_face = m_memory.surfaceTransparent ? SeeThrough(image, ToRgb(m_memory.surfaceBackColor)) : image;
    // An empty region means no cut: the whole rectangle shows and takes input.
    if (outcome.region.isEmpty())
        clearMask();
    else
        setMask(outcome.region);
    // The painter decides on the hand cursor, so the cursor is chosen again after every run.
    applyCursor(outcome.handCursor);
    update();
}

void Button::applyCursor(bool hand)
{
    // The hand wins over MousePointer. Otherwise, e.g. MousePointer 3 gives Pointers[2], the
    // I-beam; 0, negative values, values above 15 other than CustomPointer, and CustomPointer
    // without an icon all unset the cursor.
    if (hand) {
        setCursor(Qt::PointingHandCursor);
    } else if (m_mousePointer == CustomPointer && !m_mouseIcon.isNull()) {
        setCursor(QCursor(QPixmap::fromImage(m_mouseIcon)));
    } else if (m_mousePointer >= 1 && m_mousePointer <= static_cast<std::int16_t>(Pointers.size())) {
        setCursor(Pointers[static_cast<std::size_t>(m_mousePointer - 1)]);
    } else {
        unsetCursor();
    }
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painting only draws the stored face and never runs the painter, so what shows changes only
    // after a Repaint.
    painter.drawImage(0, 0, m_face);
}

void Button::resizeEvent(QResizeEvent*)
{
    // Skipped for the resizes that Repaint and InitProperties make themselves, which would
    // otherwise start a run inside a run.
    if (!m_sizing)
        Repaint();
}

void Button::showEvent(QShowEvent*) { Repaint(); }

void Button::changeEvent(QEvent* event)
{
    // The base handler runs first; only a change of the enabled state runs the painter.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        Repaint();
}

bool Button::insideShape(QPointF point) const
{
    // toPoint rounds the position to whole pixels before testing.
    const QPoint at = point.toPoint();
    if (!rect().contains(at))
        return false;
    // An empty mask means the whole rectangle counts; a point in a corner the shape cuts away is
    // inside rect() but not in the mask, so it is outside.
    return mask().isEmpty() || mask().contains(at);
}

void Button::setHovering(bool hovering)
{
    // Returning when nothing changes keeps each mouse move from running the painter.
    if (hovering == m_state.hovering)
        return;
    m_state.hovering = hovering;
    // Any change of hover drops the pressed look, both on leaving and on entering again with a
    // button still held.
    m_state.pressed = false;
    Repaint();
}

void Button::enterEvent(QEnterEvent* event)
{
    // A disabled control sees no pointer moves, so nothing may make it hover.
    if (isEnabled())
        setHovering(insideShape(event->position()));
}

void Button::leaveEvent(QEvent*) { setHovering(false); }

void Button::mouseMoveEvent(QMouseEvent* event)
{
    // MouseMove carries every button held, from buttons(), while MouseDown and MouseUp carry only
    // the one that changed.
    setHovering(insideShape(event->position()));
    emit MouseMove(FormsInput::ButtonsOf(event->buttons()), FormsInput::ShiftOf(event->modifiers()),
        static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void Button::mousePressEvent(QMouseEvent* event)
{
    // A press in a corner the shape cuts away belongs to whatever lies beneath.
    if (!insideShape(event->position())) {
        // Ignored events go on to the parent widget.
        event->ignore();
        return;
    }
    // Starts a fresh press, so an earlier double click no longer suppresses the Click of this
    // one's release.
    m_mousePressInside = true;
    m_afterDoubleClick = false;
    m_state.pressed = true;
    Repaint();
    emit MouseDown(FormsInput::ButtonsOf(event->button()), FormsInput::ShiftOf(event->modifiers()),
        static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    // Releases with no live press inside the shape pass on to the parent.
    if (!m_mousePressInside) {
        event->ignore();
        return;
    }
    // Worked out before the state changes below: a release of another button, outside the shape,
    // or ending a double click gives no Click.
    const bool click = event->button() == Qt::LeftButton && !m_afterDoubleClick && insideShape(event->position());
    // While other buttons are still held, the press stays live so their releases are handled here
    // too.
    if (event->buttons() == Qt::NoButton)
        m_mousePressInside = false;
    m_afterDoubleClick = false;
    m_state.pressed = false;
    // This run may set pressed again for a checked check button, and clicked reads that, so it
    // must come before clicked.
    Repaint();
    emit MouseUp(FormsInput::ButtonsOf(event->button()), FormsInput::ShiftOf(event->modifiers()),
        static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
    // Click comes after MouseUp.
    if (click)
        clicked();
}

void Button::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!insideShape(event->position())) {
        event->ignore();
        return;
    }
    m_mousePressInside = true;
    // The double click counts as a press whose release ends it without a Click; DblClick is raised
    // with no MouseDown.
    m_afterDoubleClick = true;
    m_state.pressed = true;
    Repaint();
    emit DblClick();
}

void Button::press()
{
    // Cleared and painted as a mouse release does, so clicked reads the same state the painter
    // leaves after a real click.
    m_state.pressed = false;
    Repaint();
    clicked();
}

void Button::clicked()
{
    // Pressed is what the release's run left: set again by the painter for a checked
    // check button, so the click inverts Value.
    if (m_properties.buttonType == EnumButtonType::CheckBox) {
        // E.g. an unchecked check button: the run leaves pressed false, so Value becomes true.
        m_properties.value = !m_state.pressed;
        announceChecked();
    }
    Repaint();
    emit Click();
}

void Button::keyPressEvent(QKeyEvent* event)
{
    const std::int16_t code = FormsInput::KeyCodeOf(*event);
    // Only a first, unrepeated Space or Return starts a key press; with one key already pressing,
    // another changes nothing, e.g. Return pressed while Space is held keeps m_pressingKey at
    // Space.
    const bool pressKey = code == FormsInput::KeySpace || code == FormsInput::KeyReturn;
    if (pressKey && !event->isAutoRepeat() && m_pressingKey == 0) {
        m_pressingKey = code;
        m_state.pressed = true;
        Repaint();
    }
    emit KeyDown(code, FormsInput::ShiftOf(event->modifiers()));
    // KeyPress is raised only for keys that have an ASCII value.
    if (const auto ascii = FormsInput::KeyAsciiOf(*event))
        emit KeyPress(*ascii);
    // Space and Return stay here; other keys go on to QWidget's handler.
    if (!pressKey)
        QWidget::keyPressEvent(event);
}

void Button::keyReleaseEvent(QKeyEvent* event)
{
    // Held keys repeat their presses only; their releases are not the user's.
    if (event->isAutoRepeat())
        return;
    const std::int16_t code = FormsInput::KeyCodeOf(*event);
    // Code 0 never clicks, so a key without a code cannot match the empty m_pressingKey.
    const bool click = code != 0 && code == m_pressingKey;
    if (click)
        m_pressingKey = 0;
    // Any release clears the pressed look, even of another key: releasing Shift while Space is
    // held shows the button unpressed, yet Space's release still clicks.
    if (m_state.pressed) {
        m_state.pressed = false;
        Repaint();
    }
    emit KeyUp(code, FormsInput::ShiftOf(event->modifiers()));
    // Click comes after KeyUp.
    if (click)
        clicked();
}

void Button::focusInEvent(QFocusEvent*)
{
    // Each change of focus runs the painter.
    m_state.focused = true;
    Repaint();
}

void Button::focusOutEvent(QFocusEvent*)
{
    m_state.focused = false;
    // A key held while the focus goes elsewhere presses nothing.
    if (m_pressingKey != 0) {
        m_pressingKey = 0;
        m_state.pressed = false;
    }
    Repaint();
}

void Button::dragEnterEvent(QDragEnterEvent* event)
{
    // The last argument is the drag state: 0 on entering, 2 on moving, 1 on leaving.
    emit OLEDragOver(event->mimeData(), EffectOf(event->proposedAction()), FormsInput::ButtonsOf(event->buttons()),
        FormsInput::ShiftOf(event->modifiers()), static_cast<float>(event->position().x()),
        static_cast<float>(event->position().y()), 0);
    // The proposed action is accepted whatever the data; the handlers of OLEDragOver cannot refuse
    // it.
    event->acceptProposedAction();
}

void Button::dragMoveEvent(QDragMoveEvent* event)
{
    emit OLEDragOver(event->mimeData(), EffectOf(event->proposedAction()), FormsInput::ButtonsOf(event->buttons()),
        FormsInput::ShiftOf(event->modifiers()), static_cast<float>(event->position().x()),
        static_cast<float>(event->position().y()), 2);
    event->acceptProposedAction();
}

void Button::dragLeaveEvent(QDragLeaveEvent*)
{
    // A leave event carries no position, so the cursor's current position is mapped into the
    // widget.
    const QPointF at = mapFromGlobal(QCursor::pos());
    // On leaving, no data, effect, buttons or shift are passed.
    emit OLEDragOver(nullptr, 0, 0, 0, static_cast<float>(at.x()), static_cast<float>(at.y()), 1);
}

void Button::dropEvent(QDropEvent* event)
{
    emit OLEDragDrop(event->mimeData(), EffectOf(event->proposedAction()), FormsInput::ButtonsOf(event->buttons()),
        FormsInput::ShiftOf(event->modifiers()), static_cast<float>(event->position().x()),
        static_cast<float>(event->position().y()));
    // A drop is accepted whatever the data.
    event->acceptProposedAction();
}
