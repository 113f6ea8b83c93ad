// Style and theme presets as tables, indexed by the enumeration's value.
#include "controls/button/ButtonPresets.h"

#include "controls/common/SystemColors.h"

#include <array>
#include <optional>

namespace ButtonPresets {

namespace {

    constexpr OvColor Face = OleColor::SystemColor(SystemColors::ButtonFace);
    constexpr OvColor Desktop = OleColor::SystemColor(SystemColors::Background);

    struct StylePreset {
        OvColor back, pressed, hover;
        // The face fill a style switches to, unless the face is see-through.
        std::optional<EnumButtonStyleColors> fill;
    };

    // Styles 1 to 8.
    constexpr std::array<StylePreset, 8> Styles = { {
        { Face, Face, Face, std::nullopt },
        { Face, Face, Face, std::nullopt },
        { Face, Face, Face, std::nullopt },
        { Face, 10066329, Face, EnumButtonStyleColors::SingleColor },
        { Face, 11504768, 11969951, std::nullopt },
        { 13819613, 16777215, 16777215, EnumButtonStyleColors::Gradient_V },
        { 14211288, 15715986, 16243621, std::nullopt },
        { Desktop, Desktop, Desktop, std::nullopt },
    } };

    struct ThemePreset {
        OvColor back, pressed, hover, border;
    };

    // Themes 1 to 8.
    constexpr std::array<ThemePreset, 8> Themes = { {
        { 15840154, 16443101, 16644084, 15840154 },
        { 4043938, 12117984, 14677234, 4043938 },
        { 11903133, 15525862, 16250356, 11903133 },
        { 11256514, 15134190, 15923448, 11256514 },
        { 181749, 11530238, 14875135, 181749 },
        { 2504331, 4349166, 4678655, 255 },
        { 5737262, 8441155, 10485588, 65280 },
        { 9125927, 13459258, 16741960, 16711680 },
    } };

    template <typename Table, typename Enum> const typename Table::value_type* Row(const Table& table, Enum value)
    {
        const auto number = static_cast<std::int64_t>(value);
        if (number < 1 || number > static_cast<std::int64_t>(table.size()))
            return nullptr;
        return &table[static_cast<std::size_t>(number - 1)];
    }

    template <typename Preset> void SetFaceColours(ButtonProperties& properties, const Preset& preset)
    {
        properties.backColor = preset.back;
        properties.backColorPressed = preset.pressed;
        properties.backColorHover = preset.hover;
    }

} // namespace

void ApplyStyle(ButtonProperties& properties)
{
    const auto* preset = Row(Styles, properties.buttonStyle);
    if (preset == nullptr)
        return;
    SetFaceColours(properties, *preset);
    if (preset->fill && properties.buttonStyleColors != EnumButtonStyleColors::Transparent)
        properties.buttonStyleColors = *preset->fill;
}

void ApplyTheme(ButtonProperties& properties)
{
    const auto* preset = Row(Themes, properties.buttonTheme);
    if (preset == nullptr)
        return;
    SetFaceColours(properties, *preset);
    properties.borderColor = preset->border;
    properties.borderColorPressed = preset->border;
    properties.borderColorHover = preset->border;
}

} // namespace ButtonPresets
