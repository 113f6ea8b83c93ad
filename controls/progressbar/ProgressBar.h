#pragma once
// ProgressBar: the themed progress bar control. A self-drawing widget that keeps
// Min <= Value <= Max, redraws itself after every property change and saves and
// loads its properties through a property bag.
#include "controls/common/PropertyBag.h"
#include "controls/progressbar/ProgressBarProperties.h"
#include "controls/progressbar/ThemeColors.h"

#include <QFont>
#include <QImage>
#include <QWidget>

class ProgressBar : public QWidget {
    Q_OBJECT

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

    // Loads a saved instance. An entry that is missing takes its read default; one that
    // cannot be converted leaves its property as it was.
    void ReadProperties(const PropertyBag& bag);
    // Saves every property; stops at the first entry the bag refuses and returns false.
    bool WriteProperties(PropertyBag& bag) const;

    // The picture the last redraw painted, as the window shows it.
    const QImage& image() const { return m_image; }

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
    void Redraw();
    QFont ambientFont() const;
    QString ambientDisplayName() const;

    ProgressBarProperties m_properties;
    QFont m_textFont;
    ThemeColorTable m_themeColors {};
    QImage m_image;
};
