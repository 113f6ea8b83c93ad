#pragma once
// Button: the themed push or check button control. A self-drawing widget whose face
// painter runs after every property change, flag change, resize and show, whose window
// is cut to its shape, and which saves and loads its properties through a property bag.
//
// The drag-and-drop events follow the surface: OLEDragOver and OLEDragDrop are raised
// once the host lets the control accept drops; the control starts no drag of its own,
// so OLEStartDrag, OLESetData, OLEGiveFeedback and OLECompleteDrag have no source.
#include "controls/button/ButtonProperties.h"
#include "controls/common/PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QMimeData>
#include <QWidget>
#include <cstdint>

class Button : public QWidget {
    Q_OBJECT

public:
    // The class's own name, which a stored instance without a caption shows.
    static constexpr const char* ClassName = "Button";

    // A new instance: 80 x 33 pixels, the Visual style, the caption the container
    // gave as its display name (also the widget's object name).
    explicit Button(QWidget* parent = nullptr, const QString& displayName = QString());

    EnumButtonShape ButtonShape() const { return m_properties.buttonShape; }
    void setButtonShape(EnumButtonShape value);
    EnumButtonStyle ButtonStyle() const { return m_properties.buttonStyle; }
    // Also sets the style's face colours.
    void setButtonStyle(EnumButtonStyle value);
    EnumButtonStyleColors ButtonStyleColors() const { return m_properties.buttonStyleColors; }
    void setButtonStyleColors(EnumButtonStyleColors value);
    EnumButtonTheme ButtonTheme() const { return m_properties.buttonTheme; }
    // Also sets the theme's face and border colours.
    void setButtonTheme(EnumButtonTheme value);
    EnumButtonType ButtonType() const { return m_properties.buttonType; }
    void setButtonType(EnumButtonType value);
    EnumCaptionAlignment CaptionAlignment() const { return m_properties.captionAlignment; }
    void setCaptionAlignment(EnumCaptionAlignment value);
    EnumCaptionEffect CaptionEffect() const { return m_properties.captionEffect; }
    void setCaptionEffect(EnumCaptionEffect value);
    EnumCaptionStyle CaptionStyle() const { return m_properties.captionStyle; }
    void setCaptionStyle(EnumCaptionStyle value);
    EnumDropDown DropDown() const { return m_properties.dropDown; }
    void setDropDown(EnumDropDown value);
    EnumPictureAlignment PictureAlignment() const { return m_properties.pictureAlignment; }
    void setPictureAlignment(EnumPictureAlignment value);
    OvColor BackColor() const { return m_properties.backColor; }
    void setBackColor(OvColor value);
    OvColor BackColorPressed() const { return m_properties.backColorPressed; }
    void setBackColorPressed(OvColor value);
    OvColor BackColorHover() const { return m_properties.backColorHover; }
    void setBackColorHover(OvColor value);
    OvColor BorderColor() const { return m_properties.borderColor; }
    void setBorderColor(OvColor value);
    OvColor BorderColorPressed() const { return m_properties.borderColorPressed; }
    void setBorderColorPressed(OvColor value);
    OvColor BorderColorHover() const { return m_properties.borderColorHover; }
    void setBorderColorHover(OvColor value);
    OvColor ForeColor() const { return m_properties.foreColor; }
    void setForeColor(OvColor value);
    OvColor ForeColorPressed() const { return m_properties.foreColorPressed; }
    void setForeColorPressed(OvColor value);
    OvColor ForeColorHover() const { return m_properties.foreColorHover; }
    void setForeColorHover(OvColor value);
    OvColor EffectColor() const { return m_properties.effectColor; }
    void setEffectColor(OvColor value);
    QString Caption() const { return m_properties.caption; }
    void setCaption(const QString& value);
    bool FocusRect() const { return m_properties.focusRect; }
    void setFocusRect(bool value);
    bool Value() const { return m_properties.value; }
    void setValue(bool value);
    bool HandPointer() const { return m_properties.handPointer; }
    void setHandPointer(bool value);
    // A null image is no picture.
    QImage Picture() const { return m_properties.picture; }
    void setPicture(const QImage& value);
    bool PictureGray() const { return m_properties.pictureGray; }
    void setPictureGray(bool value);
    // The surface's own properties.
    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool value);
    QFont Font() const { return m_font; }
    void setFont(const QFont& value);
    std::int16_t MousePointer() const { return m_mousePointer; }
    void setMousePointer(std::int16_t value);
    QImage MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const QImage& value);

    // The id of the control's own native window (not its top-level window's), made when
    // first asked for.
    WId hwnd() const { return winId(); }
    // Shows the picture the last run painted again, without a new run.
    void Refresh();
    // A press and release as a click of the mouse makes them, for assistive technology.
    void press();

    // Loads a saved instance: no notices and no presets for the stored properties. A
    // value that does not convert or does not fit is refused, and loading goes on.
    void ReadProperties(const PropertyBag& bag);
    // Saves every property; stops at the first entry the bag refuses and returns false.
    bool WriteProperties(PropertyBag& bag) const;

    // The picture the last run painted, as it lies on the surface.
    const QImage& image() const { return m_image; }
    // What the window shows: the painted picture, with the face's back colour see-through
    // when the face is transparent. The window's mask cuts it to the shape.
    const QImage& faceImage() const { return m_face; }
    const ButtonState& state() const { return m_state; }

signals:
    // After each assignment through an accessor, with the property's name.
    void propertyChanged(const QString& name);

    void Click();
    void DblClick();
    void KeyDown(std::int16_t keyCode, std::int16_t shift);
    void KeyPress(std::int16_t keyAscii);
    void KeyUp(std::int16_t keyCode, std::int16_t shift);
    void MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void MouseMove(std::int16_t button, std::int16_t shift, float x, float y);
    void MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
    void OLECompleteDrag(std::int32_t effect);
    void OLEDragDrop(
        const QMimeData* data, std::int32_t effect, std::int16_t button, std::int16_t shift, float x, float y);
    void OLEDragOver(const QMimeData* data, std::int32_t effect, std::int16_t button, std::int16_t shift, float x,
        float y, std::int16_t state);
    void OLEGiveFeedback(std::int32_t effect, bool defaultCursors);
    void OLESetData(const QMimeData* data, std::int16_t dataFormat);
    void OLEStartDrag(const QMimeData* data, std::int32_t allowedEffects);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void InitProperties(const QString& displayName);
    // Stores a property, raises its notice and repaints.
    template <typename T> void assign(T& property, const T& value, const char* name);
    void changed(const char* name);
    void announceChecked();
    // One run of the face painter, after the size rules.
    void Repaint();
    void applyCursor(bool hand);
    QFont ambientFont() const;
    bool insideShape(QPointF point) const;
    void setHovering(bool hovering);
    // The click of a press released over the button: a check button toggles.
    void clicked();

    ButtonProperties m_properties;
    ButtonState m_state;
    PainterMemory m_memory;
    QFont m_font;
    std::int16_t m_mousePointer = 0;
    QImage m_mouseIcon;
    QImage m_image;
    QImage m_face;
    bool m_sizing = false;
    // A mouse press that began inside the shape and has not been released.
    bool m_mousePressInside = false;
    // The release after a double click ends it without a second Click.
    bool m_afterDoubleClick = false;
    // The key (Space or Enter) whose press drew the button pressed, 0 for none.
    std::int16_t m_pressingKey = 0;
};
