// The progress bar widget: property storage with its clamps, new-instance values,
// persistence through a property bag, and the redraw after every change.
#include "controls/progressbar/ProgressBar.h"

#include "controls/common/PaintSurface.h"
#include "controls/common/PropertyValues.h"
#include "controls/progressbar/Gradients.h"
#include "controls/progressbar/ProgressBarAccessible.h"
#include "controls/progressbar/ProgressBarPainter.h"

#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <functional>
#include <limits>

namespace {

// A newly placed bar is 4425 x 300 twips.
constexpr int NewWidth = 295;
constexpr int NewHeight = 20;

// Read default for TextEffectColor when a saved instance has none; a new instance gets a different
// colour from InitProperties.
constexpr OvColor ReadEffectColor = 0xC8C8C8;

using PropertyValues::ToFont;
using PropertyValues::ToInt32;
using PropertyValues::ToText;
using PropertyValues::ToTruth;

QVariant Stored(std::int32_t number) { return QVariant(number); }
// Colours go into the bag as signed 32-bit numbers, and the colour loaders in Keys cast them back
// with static_cast<OvColor>.
QVariant Stored(OvColor colour) { return QVariant(static_cast<std::int32_t>(colour)); }
// Enumerations are saved as their underlying number, and the loaders rebuild them by brace
// initialisation, so a number outside the members is kept as it was read.
template <typename Enum> QVariant StoredEnum(Enum value) { return QVariant(static_cast<std::int32_t>(value)); }

// One persisted key: how to read it with its read default and how to write it.
struct PersistedKey {
    // The bag entry name; it must match the strings in ReadProperties and WriteProperties, because
    // KeyNamed looks entries up by it.
    const char* name;
    // Applies a bag value through the matching setter, so a load gets the same clamps, notices and
    // redraw as any other change.
    std::function<void(ProgressBar&, const QVariant&)> load;
    std::function<QVariant(const ProgressBar&)> save;
};

// Wraps an int setter so that a value ToInt32 cannot convert is skipped and the property keeps its
// current value.
template <typename Setter> auto LoadInt(Setter set)
{
    return [set](ProgressBar& bar, const QVariant& value) {
        if (auto number = ToInt32(value))
            set(bar, *number);
    };
}

// Built once on first use as a function-local static, with one entry for each of the sixteen
// persisted properties; the order here does not matter because lookups go by name.
const std::vector<PersistedKey>& Keys()
{
    static const std::vector<PersistedKey> keys = {
        { "Max", LoadInt([](ProgressBar& b, std::int32_t v) { b.setMax(v); }),
            [](const ProgressBar& b) { return Stored(b.Max()); } },
        { "Min", LoadInt([](ProgressBar& b, std::int32_t v) { b.setMin(v); }),
            [](const ProgressBar& b) { return Stored(b.Min()); } },
        { "Value", LoadInt([](ProgressBar& b, std::int32_t v) { b.setValue(v); }),
            [](const ProgressBar& b) { return Stored(b.Value()); } },
        { "RoundedValue", LoadInt([](ProgressBar& b, std::int32_t v) { b.setRoundedValue(v); }),
            [](const ProgressBar& b) { return Stored(b.RoundedValue()); } },
        { "Enabled",
            [](ProgressBar& b, const QVariant& value) {
                // Enabled, Text and TextFont use their own converters instead of LoadInt, and each
                // likewise ignores a value that does not convert.
                if (auto truth = ToTruth(value))
                    b.setEnabled(*truth);
            },
            [](const ProgressBar& b) { return QVariant(b.Enabled()); } },
        { "Theme", LoadInt([](ProgressBar& b, std::int32_t v) { b.setTheme(U_Themes { v }); }),
            [](const ProgressBar& b) { return StoredEnum(b.Theme()); } },
        { "TextStyle", LoadInt([](ProgressBar& b, std::int32_t v) { b.setTextStyle(U_TextStyles { v }); }),
            [](const ProgressBar& b) { return StoredEnum(b.TextStyle()); } },
        { "Orientations", LoadInt([](ProgressBar& b, std::int32_t v) { b.setOrientations(U_OrientationsS { v }); }),
            [](const ProgressBar& b) { return StoredEnum(b.Orientations()); } },
        { "Text",
            [](ProgressBar& b, const QVariant& value) {
                if (auto text = ToText(value))
                    b.setText(*text);
            },
            [](const ProgressBar& b) { return QVariant(b.Text()); } },
        { "TextEffectColor",
            LoadInt([](ProgressBar& b, std::int32_t v) { b.setTextEffectColor(static_cast<OvColor>(v)); }),
            [](const ProgressBar& b) { return Stored(b.TextEffectColor()); } },
        { "TextEffect", LoadInt([](ProgressBar& b, std::int32_t v) { b.setTextEffect(U_TextEffects { v }); }),
            [](const ProgressBar& b) { return StoredEnum(b.TextEffect()); } },
        { "TextAlignment", LoadInt([](ProgressBar& b, std::int32_t v) { b.setTextAlignment(U_TextAlignments { v }); }),
            [](const ProgressBar& b) { return StoredEnum(b.TextAlignment()); } },
        { "TextFont",
            [](ProgressBar& b, const QVariant& value) {
                if (auto font = ToFont(value))
                    b.setTextFont(*font);
            },
            [](const ProgressBar& b) { return QVariant(b.TextFont()); } },
        { "TextForeColor", LoadInt([](ProgressBar& b, std::int32_t v) { b.setTextForeColor(static_cast<OvColor>(v)); }),
            [](const ProgressBar& b) { return Stored(b.TextForeColor()); } },
        { "PBSCustomeColor2",
            LoadInt([](ProgressBar& b, std::int32_t v) { b.setPBSCustomeColor2(static_cast<OvColor>(v)); }),
            [](const ProgressBar& b) { return Stored(b.PBSCustomeColor2()); } },
        { "PBSCustomeColor1",
            LoadInt([](ProgressBar& b, std::int32_t v) { b.setPBSCustomeColor1(static_cast<OvColor>(v)); }),
            [](const ProgressBar& b) { return Stored(b.PBSCustomeColor1()); } },
    };
    return keys;
}

// Linear search by name over the sixteen keys; an unknown name ends the program with std::abort,
// so a name added to either order table needs a matching entry in Keys.
const PersistedKey& KeyNamed(const char* name)
{
    for (const auto& key : Keys()) {
        if (qstrcmp(key.name, name) == 0)
            return key;
    }
    std::abort();
}

} // namespace

// The font comes from the parent or the application before any setter runs, because every setter
// ends in Redraw, which paints with m_textFont.
ProgressBar::ProgressBar(QWidget* parent)
    : QWidget(parent)
    , m_textFont(ambientFont())
{
    // Installed before the first setter, since each setter goes through announce, which can send
    // accessibility events for this widget.
    ProgressBarAccessible::InstallFactory();
    resize(NewWidth, NewHeight);
    InitProperties();
}

// Every property goes through its setter, so each one clamps, notifies and redraws; Max 100 comes
// first so that Min 0 and Value 50 both fit the range.
void ProgressBar::InitProperties()
{
    setMax(100);
    setMin(0);
    setValue(50);
    setRoundedValue(5);
    setEnabled(true);
    setTheme(U_Themes::IceOrange);
    setTextForeColor(0);
    // These new-instance values differ from the read defaults in ReadProperties: a loaded instance
    // missing Text gets the object name, one missing TextStyle gets 1 rather than CustomText, and
    // one missing TextEffectColor gets ReadEffectColor.
    setText(QStringLiteral("Vorel ProgressBar"));
    setTextAlignment(U_TextAlignments::CenterMiddle);
    setTextEffect(U_TextEffects::Shadow);
    setTextEffectColor(0xFFFFFF);
    setTextStyle(U_TextStyles::CustomText);
    setOrientations(U_OrientationsS::Horizontal);
    setTextFont(ambientFont());
}

// The parent's font when there is a parent, otherwise the application font; it also serves as the
// TextFont read and write default.
QFont ProgressBar::ambientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

QString ProgressBar::ambientDisplayName() const { return objectName(); }

// Stores unconditionally, so setting a property to the value it already has still emits
// propertyChanged and repaints.
template <typename T> void ProgressBar::assign(T& property, const T& value, const QString& name)
{
    property = value;
    changed(name);
}

// Every setter ends here: the signal first, then the accessibility updates, then the new picture.
void ProgressBar::changed(const QString& name)
{
    emit propertyChanged(name);
    announce();
    Redraw();
}

// Each event is sent only when the part it covers differs from what was sent last; m_announced
// starts at -1 with empty text.
void ProgressBar::announce()
{
    const ProgressBarProperties& now = m_properties;
    // One value-change event covers Value, Min and Max and carries the current Value, so a change
    // of Min alone still raises it.
    if (now.value != m_announced.value || now.min != m_announced.min || now.max != m_announced.max) {
        m_announced.value = now.value;
        m_announced.min = now.min;
        m_announced.max = now.max;
        QAccessibleValueChangeEvent value(this, now.value);
        QAccessible::updateAccessibility(&value);
    }
    // The description follows the shown text, so with the percentage style a change of Value also
    // raises DescriptionChanged; for example, 50 to 51 of 100 turns "50%" into "51%".
    QString text = shownText();
    if (text != m_announced.text) {
        m_announced.text = std::move(text);
        QAccessibleEvent description(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&description);
    }
}

// Shares BarText with the painter, so the announced text and the drawn text are the same string; a
// style with no text gives an empty string.
QString ProgressBar::shownText() const { return ProgressBarPainter::BarText(m_properties).value_or(QString()); }

void ProgressBar::setValue(std::int32_t value)
{
    // The upper bound first, so a range that does not hold leaves Value at Min.
    if (value > m_properties.max)
        value = m_properties.max;
    // Trace with Min 10 and Max 5: a request of 7 becomes 5 at the first test, then 10 at this
    // one.
    if (value < m_properties.min)
        value = m_properties.min;
    m_properties.value = value;
    changed(QStringLiteral("Value"));
}

void ProgressBar::setMax(std::int32_t max)
{
    // Max is at least 1 and always above Min: with Min 10, a request for 5 becomes 11; with Min 0,
    // a request for 0 or less becomes 1.
    if (max < 1)
        max = 1;
    if (max <= m_properties.min)
        max = m_properties.min + 1;
    m_properties.max = max;
    // Value is pulled down through setValue, which sends its own Value notice and redraw before
    // the Max notice below.
    if (m_properties.value > max)
        setValue(max);
    changed(QStringLiteral("Max"));
}

void ProgressBar::setMin(std::int32_t min)
{
    // Min stays below Max and never below 0: with Max 100, 150 becomes 99; with Max 1, any request
    // becomes 0; a negative request becomes 0.
    if (min >= m_properties.max)
        min = m_properties.max - 1;
    if (min < 0)
        min = 0;
    m_properties.min = min;
    // Value is raised through setValue, so its notice and redraw come before the Min notice.
    if (m_properties.value < min)
        setValue(min);
    changed(QStringLiteral("Min"));
}

void ProgressBar::setRoundedValue(std::int32_t diameter)
{
    // Stored unclamped; Redraw uses it as the corner size of the window mask, and the painter uses
    // it for the border corners.
    assign(m_properties.roundedValue, diameter, QStringLiteral("RoundedValue"));
}

void ProgressBar::setEnabled(bool enabled)
{
    // The stored flag is set before the redraw because the painter greys its colours by
    // m_properties.enabled, not by the widget's own state.
    m_properties.enabled = enabled;
    QWidget::setEnabled(enabled);
    changed(QStringLiteral("Enabled"));
}

void ProgressBar::setTheme(U_Themes theme) { assign(m_properties.theme, theme, QStringLiteral("Theme")); }

void ProgressBar::setTextStyle(U_TextStyles style)
{
    assign(m_properties.textStyle, style, QStringLiteral("TextStyle"));
}

void ProgressBar::setOrientations(U_OrientationsS orientation)
{
    assign(m_properties.orientations, orientation, QStringLiteral("Orientations"));
}

void ProgressBar::setTextAlignment(U_TextAlignments alignment)
{
    assign(m_properties.textAlignment, alignment, QStringLiteral("TextAlignment"));
}

void ProgressBar::setText(const QString& text) { assign(m_properties.text, text, QStringLiteral("Text")); }

void ProgressBar::setTextEffectColor(OvColor colour)
{
    assign(m_properties.textEffectColor, colour, QStringLiteral("TextEffectColor"));
}

void ProgressBar::setTextEffect(U_TextEffects effect)
{
    assign(m_properties.textEffect, effect, QStringLiteral("TextEffect"));
}

void ProgressBar::setTextForeColor(OvColor colour)
{
    assign(m_properties.textForeColor, colour, QStringLiteral("TextForeColor"));
}

void ProgressBar::setTextFont(const QFont& font)
{
    // The font is kept outside m_properties; Redraw hands it to the PaintSurface rather than
    // passing it to the painter in the property struct.
    m_textFont = font;
    changed(QStringLiteral("TextFont"));
}

void ProgressBar::setPBSCustomeColor1(OvColor colour)
{
    assign(m_properties.customeColor1, colour, QStringLiteral("PBSCustomeColor1"));
}

void ProgressBar::setPBSCustomeColor2(OvColor colour)
{
    assign(m_properties.customeColor2, colour, QStringLiteral("PBSCustomeColor2"));
}

bool ProgressBar::DrawGradientFourColour(PaintSurface& ObjectHDC, std::int32_t Left, std::int32_t Top,
    std::int32_t Width, std::int32_t Height, OvColor TopLeftColour, OvColor TopRightColour, OvColor BottomLeftColour,
    OvColor BottomRightColour) const
{
    // Forwards its arguments unchanged to Gradients and draws only on the caller's surface, not on
    // this bar's picture.
    return Gradients::DrawGradientFourColour(
        ObjectHDC, Left, Top, Width, Height, TopLeftColour, TopRightColour, BottomLeftColour, BottomRightColour);
}

void ProgressBar::GradientTwoColour(PaintSurface& hdc, GRADIENT_DIRECT Direction, OvColor StartColor,
    OvColor EndColor, std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height) const
{
    Gradients::GradientTwoColour(hdc, Direction, StartColor, EndColor, Left, Top, Width, Height);
}

void ProgressBar::ReadProperties(const PropertyBag& bag)
{
    // Read in this order, each through its setter, so Max is clamped before Min and Min before Value.
    const std::pair<const char*, QVariant> order[] = {
        { "Max", Stored(100) },
        { "Min", Stored(0) },
        { "Value", Stored(50) },
        { "RoundedValue", Stored(5) },
        { "Enabled", QVariant(true) },
        { "Theme", Stored(1) },
        { "TextStyle", Stored(1) },
        { "Orientations", Stored(1) },
        { "Text", QVariant(ambientDisplayName()) },
        { "TextEffectColor", Stored(ReadEffectColor) },
        { "TextEffect", Stored(1) },
        { "TextAlignment", Stored(5) },
        { "TextFont", QVariant(ambientFont()) },
        { "TextForeColor", Stored(0) },
        { "PBSCustomeColor2", Stored(0) },
        { "PBSCustomeColor1", Stored(0) },
    };
    // Each entry is read with its read default, then applied by its loader from KeyNamed. Trace
    // with saved Max 10, Min 5 and Value 7 on a fresh 0..100 bar at 50: setMax(10) pulls Value to
    // 10, setMin(5) fits, and setValue(7) gives 7. Reading Min 150 before Max 200 would instead
    // clamp Min to 99.
    for (const auto& [name, readDefault] : order)
        KeyNamed(name).load(*this, bag.readProperty(QLatin1String(name), readDefault));
}

bool ProgressBar::WriteProperties(PropertyBag& bag) const
{
    // Written in this order; only Text differs from its read default (empty, not the display name).
    const std::pair<const char*, QVariant> order[] = {
        { "Orientations", Stored(1) },
        { "Max", Stored(100) },
        { "Min", Stored(0) },
        { "Value", Stored(50) },
        { "RoundedValue", Stored(5) },
        { "Enabled", QVariant(true) },
        { "Theme", Stored(1) },
        { "TextStyle", Stored(1) },
        { "TextFont", QVariant(ambientFont()) },
        { "TextForeColor", Stored(0) },
        { "TextAlignment", Stored(5) },
        { "Text", QVariant(QString()) },
        { "TextEffectColor", Stored(ReadEffectColor) },
        { "TextEffect", Stored(1) },
        { "PBSCustomeColor2", Stored(0) },
        { "PBSCustomeColor1", Stored(0) },
    };
    for (const auto& [name, writeDefault] : order) {
        // The bag gets the current value together with the default; the first refusal leaves the
        // loop, so later properties are not written.
        if (!bag.writeProperty(QLatin1String(name), KeyNamed(name).save(*this), writeDefault))
            return false;
    }
    return true;
}

void ProgressBar::Redraw()
{
    // A fresh canvas at the widget's size and device pixel ratio replaces the old picture on every
    // redraw, so after a resize the picture matches the new size.
    m_image = PaintSurface::Canvas(size(), devicePixelRatioF());
    // For a null canvas the mask is removed and nothing is painted, so m_image stays null for
    // paintEvent.
    if (m_image.isNull()) {
        clearMask();
        return;
    }
    const std::int32_t corner = m_properties.roundedValue;
    // Clips the window to the same rounded rectangle the painter outlines, with RoundedValue as
    // the corner size in both directions.
    setMask(PaintSurface::roundRectRegion({ 0, 0 }, { width(), height() }, { corner, corner }));
    {
        // The surface is scoped to this block so it is gone before update() asks for the repaint;
        // the painter may also rewrite m_themeColors.
        PaintSurface surface(m_image, m_textFont);
        ProgressBarPainter::Redraw(surface, m_properties, m_themeColors);
    }
    update();
}

void ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only copies the picture Redraw made; all drawing work happens on a property change or a
    // resize.
    painter.drawImage(0, 0, m_image);
}

// A new size needs a new canvas and mask, so the whole picture is rebuilt.
void ProgressBar::resizeEvent(QResizeEvent*) { Redraw(); }
