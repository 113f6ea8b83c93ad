#pragma once
// ProgressBar: the themed progress bar control. A self-drawing widget that keeps
// Min <= Value <= Max, redraws itself after every property change and saves and
// loads its properties through a property bag.
#include "controls/common/PaintSurface.h"
#include "controls/common/PropertyBag.h"
#include "controls/progressbar/ProgressBarProperties.h"
#include "controls/progressbar/ThemeColors.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class ProgressBar : public QWidget {
    Q_OBJECT
    // The properties as a property browser lists them, with the description it shows
    // beside each (the class information of the same name). RoundedValue and
    // Orientations have none.
    Q_PROPERTY(std::int32_t Value READ Value WRITE setValue)
    Q_PROPERTY(std::int32_t Max READ Max WRITE setMax)
    Q_PROPERTY(std::int32_t Min READ Min WRITE setMin)
    Q_PROPERTY(std::int32_t RoundedValue READ RoundedValue WRITE setRoundedValue)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(U_Themes Theme READ Theme WRITE setTheme)
    Q_PROPERTY(U_TextStyles TextStyle READ TextStyle WRITE setTextStyle)
    Q_PROPERTY(U_OrientationsS Orientations READ Orientations WRITE setOrientations)
    Q_PROPERTY(U_TextAlignments TextAlignment READ TextAlignment WRITE setTextAlignment)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(OvColor TextEffectColor READ TextEffectColor WRITE setTextEffectColor)
    Q_PROPERTY(U_TextEffects TextEffect READ TextEffect WRITE setTextEffect)
    Q_PROPERTY(OvColor TextForeColor READ TextForeColor WRITE setTextForeColor)
    Q_PROPERTY(QFont TextFont READ TextFont WRITE setTextFont)
    Q_PROPERTY(OvColor PBSCustomeColor1 READ PBSCustomeColor1 WRITE setPBSCustomeColor1)
    Q_PROPERTY(OvColor PBSCustomeColor2 READ PBSCustomeColor2 WRITE setPBSCustomeColor2)
    Q_CLASSINFO("Value", "Progressbar Value.")
    Q_CLASSINFO("Max", "Progressbar Max Value.")
    Q_CLASSINFO("Min", "Progressbar Min Value.")
    Q_CLASSINFO("Enabled", "Progressbar Enabled/Disabled.")
    Q_CLASSINFO("Theme", "Progressbar Styles.")
    Q_CLASSINFO("TextStyle", "Progressbar Text Style.")
    Q_CLASSINFO("TextAlignment", "Progressbar Text Alignment.")
    Q_CLASSINFO("Text", "Progressbar Text.")
    Q_CLASSINFO("TextEffectColor", "Progressbar Text Effect Color.")
    Q_CLASSINFO("TextEffect", "Progressbar Text Effect.")
    Q_CLASSINFO("TextForeColor", "Progressbar Text Color.")
    Q_CLASSINFO("TextFont", "Progressbar Text Font.")
    Q_CLASSINFO("PBSCustomeColor1", "Progressbar Style Custome Color 1.")
    Q_CLASSINFO("PBSCustomeColor2", "Progressbar Style Custome Color 2.")

public:
    // A new instance: every property gets its new-instance value (Max 100, Value 50,
    // theme IceOrange, the text "Vorel ProgressBar" with a white shadow, ...).
    explicit ProgressBar(QWidget* parent = nullptr);

    std::int32_t Value() const { return m_properties.value; }
    void setValue(std::int32_t value);
    std::int32_t Max() const { return m_properties.max; }
    void setMax(std::int32_t max);
    std::int32_t Min() const { return m_properties.min; }
    void setMin(std::int32_t min);
    std::int32_t RoundedValue() const { return m_properties.roundedValue; }
    void setRoundedValue(std::int32_t diameter);
    // Also enables or disables the widget, so both never disagree.
    bool Enabled() const { return m_properties.enabled; }
    void setEnabled(bool enabled);
    U_Themes Theme() const { return m_properties.theme; }
    void setTheme(U_Themes theme);
    U_TextStyles TextStyle() const { return m_properties.textStyle; }
    void setTextStyle(U_TextStyles style);
    U_OrientationsS Orientations() const { return m_properties.orientations; }
    void setOrientations(U_OrientationsS orientation);
    U_TextAlignments TextAlignment() const { return m_properties.textAlignment; }
    void setTextAlignment(U_TextAlignments alignment);
    QString Text() const { return m_properties.text; }
    void setText(const QString& text);
    OvColor TextEffectColor() const { return m_properties.textEffectColor; }
    void setTextEffectColor(OvColor colour);
    U_TextEffects TextEffect() const { return m_properties.textEffect; }
    void setTextEffect(U_TextEffects effect);
    OvColor TextForeColor() const { return m_properties.textForeColor; }
    void setTextForeColor(OvColor colour);
    QFont TextFont() const { return m_textFont; }
    void setTextFont(const QFont& font);
    OvColor PBSCustomeColor1() const { return m_properties.customeColor1; }
    void setPBSCustomeColor1(OvColor colour);
    OvColor PBSCustomeColor2() const { return m_properties.customeColor2; }
    void setPBSCustomeColor2(OvColor colour);

    // The two public gradient methods, on the surface a caller draws on (Gradients
    // says what each draws). False from DrawGradientFourColour is an error to the caller.
    bool DrawGradientFourColour(PaintSurface& ObjectHDC, std::int32_t Left, std::int32_t Top, std::int32_t Width,
        std::int32_t Height, OvColor TopLeftColour, OvColor TopRightColour, OvColor BottomLeftColour,
        OvColor BottomRightColour) const;
    void GradientTwoColour(PaintSurface& hdc, GRADIENT_DIRECT Direction, OvColor StartColor, OvColor EndColor,
        std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height) const;

    // Loads a saved instance. An entry that is missing takes its read default; one that
    // cannot be converted leaves its property as it was.
    void ReadProperties(const PropertyBag& bag);
    // Saves every property; stops at the first entry the bag refuses and returns false.
    bool WriteProperties(PropertyBag& bag) const;

    // The picture the last redraw painted, as the window shows it.
    const QImage& image() const { return m_image; }
    // The text the bar shows by its text style; empty for a style that shows none.
    QString shownText() const;

signals:
    // After each property change, with the property's name, so the container knows
    // the instance needs saving.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitProperties();
    // Stores a property, then raises its change notice and repaints.
    template <typename T> void assign(T& property, const T& value, const QString& name);
    void changed(const QString& name);
    // Tells assistive technology of a new value, range or shown text.
    void announce();
    void Redraw();
    QFont ambientFont() const;
    QString ambientDisplayName() const;

    ProgressBarProperties m_properties;
    QFont m_textFont;
    ThemeColorTable m_themeColors {};
    QImage m_image;
    // What assistive technology was told last.
    struct Announced {
        std::int32_t value = -1;
        std::int32_t min = -1;
        std::int32_t max = -1;
        QString text;
    } m_announced;
};
