// The table of stored keys: name, default and the property each reads and writes.
#include "controls/button/ButtonPersistence.h"

#include "controls/button/Button.h"
#include "controls/common/PropertyValues.h"

#include <QBuffer>
#include <type_traits>
#include <vector>

namespace ButtonPersistence {

namespace {

    // Enumerations and colours are stored as signed 32-bit numbers.
    template <typename T> QVariant Saved(const T& value)
    {
        // Bool and text are stored as they are, and a picture through FromPicture. Everything else
        // is cast to a 32-bit signed number, matching the type of the Int defaults.
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, QString>)
            return QVariant(value);
        else if constexpr (std::is_same_v<T, QImage>)
            return FromPicture(value);
        else
            return QVariant(static_cast<std::int32_t>(value));
    }

    // Returns nothing when the value does not convert, so the caller keeps the property's current
    // value. The numeric branch casts the 32-bit result to the member's type.
    template <typename T> std::optional<T> Loaded(const QVariant& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return PropertyValues::ToTruth(value);
        else if constexpr (std::is_same_v<T, QString>)
            return PropertyValues::ToText(value);
        else if constexpr (std::is_same_v<T, QImage>)
            return ToPicture(value);
        else if (const auto number = PropertyValues::ToInt32(value))
            return static_cast<T>(*number);
        else
            return std::nullopt;
    }

    // One row of the table; load and save are plain function pointers built by Stored.
    struct Key {
        const char* name;
        QVariant defaultValue;
        void (*load)(ButtonProperties&, const QVariant&);
        QVariant (*save)(const ButtonProperties&);
    };

    // The member pointer is a template argument, so both lambdas capture nothing and convert to
    // the function pointers in Key. The member's type picks the Saved and Loaded overloads.
    template <auto Member> Key Stored(const char* name, QVariant defaultValue)
    {
        return { name, std::move(defaultValue),
            [](ButtonProperties& p, const QVariant& value) {
                using T = std::remove_reference_t<decltype(p.*Member)>;
                if (auto loaded = Loaded<T>(value))
                    p.*Member = std::move(*loaded);
            },
            [](const ButtonProperties& p) { return Saved(p.*Member); } };
    }

    // Defaults are built as 32-bit numbers, the same type Saved produces, so a saved value can
    // equal its default.
    QVariant Int(std::int64_t value) { return QVariant(static_cast<std::int32_t>(value)); }

    const std::vector<Key>& Keys()
    {
        using P = ButtonProperties;
        // Built once, on the first call. Its order is the order of both reading and writing.
        static const std::vector<Key> keys = {
            Stored<&P::buttonShape>("ButtonShape", Int(0)),
            Stored<&P::buttonStyle>("ButtonStyle", Int(1)),
            Stored<&P::buttonStyleColors>("ButtonStyleColors", Int(1)),
            Stored<&P::buttonTheme>("ButtonTheme", Int(0)),
            Stored<&P::buttonType>("ButtonType", Int(0)),
            Stored<&P::captionAlignment>("CaptionAlignment", Int(2)),
            Stored<&P::captionEffect>("CaptionEffect", Int(0)),
            Stored<&P::captionStyle>("CaptionStyle", Int(0)),
            Stored<&P::dropDown>("DropDown", Int(0)),
            Stored<&P::pictureAlignment>("PictureAlignment", Int(2)),
            Stored<&P::backColor>("BackColor", Int(0x8000000F)),
            Stored<&P::backColorPressed>("BackColorPressed", Int(0x8000000F)),
            Stored<&P::backColorHover>("BackColorHover", Int(0x8000000F)),
            Stored<&P::borderColor>("BorderColor", Int(0)),
            Stored<&P::borderColorPressed>("BorderColorPressed", Int(0)),
            Stored<&P::borderColorHover>("BorderColorHover", Int(0)),
            Stored<&P::foreColor>("ForeColor", Int(0)),
            Stored<&P::foreColorPressed>("ForeColorPressed", Int(255)),
            Stored<&P::foreColorHover>("ForeColorHover", Int(16711680)),
            Stored<&P::effectColor>("EffectColor", Int(16777215)),
            Stored<&P::caption>("Caption", QVariant(QString::fromLatin1(Button::ClassName))),
            Stored<&P::focusRect>("FocusRect", QVariant(true)),
            Stored<&P::value>("Value", QVariant(false)),
            Stored<&P::handPointer>("HandPointer", QVariant(false)),
            Stored<&P::picture>("Picture", QVariant()),
            Stored<&P::pictureGray>("PictureGray", QVariant(false)),
        };
        return keys;
    }

} // namespace

// A missing value gives a null image, meaning no picture. Image values pass through unchanged.
// Byte arrays are decoded by the image readers. Any other type, or bytes that fail to decode, give
// nothing, and Load then keeps the old picture.
std::optional<QImage> ToPicture(const QVariant& value)
{
    if (!value.isValid())
        return QImage();
    if (value.typeId() == QMetaType::QImage)
        return value.value<QImage>();
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    QImage picture;
    if (!picture.loadFromData(value.toByteArray()))
        return std::nullopt;
    return picture;
}

// A null image becomes an invalid variant, which equals the Picture key's default.
QVariant FromPicture(const QImage& picture)
{
    if (picture.isNull())
        return QVariant();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Written as PNG whatever format the picture was loaded from.
    picture.save(&buffer, "PNG");
    return QVariant(bytes);
}

void Load(ButtonProperties& properties, const PropertyBag& bag)
{
    // Each key is read with its default, so a missing key resets the property rather than keeping
    // it.
    for (const auto& key : Keys())
        key.load(properties, bag.readProperty(QLatin1String(key.name), key.defaultValue));
}

bool Save(const ButtonProperties& properties, PropertyBag& bag)
{
    for (const auto& key : Keys()) {
        // Stops at the first refusal; the keys after it are not written.
        if (!bag.writeProperty(QLatin1String(key.name), key.save(properties), key.defaultValue))
            return false;
    }
    return true;
}

} // namespace ButtonPersistence

// After the table, four keys held outside the properties are read. Each is applied only when it
// converts, and a single repaint follows all of them.
void Button::ReadProperties(const PropertyBag& bag)
{
    ButtonPersistence::Load(m_properties, bag);
    if (const auto enabled = PropertyValues::ToTruth(bag.readProperty(QStringLiteral("Enabled"), QVariant(true))))
        QWidget::setEnabled(*enabled);
    if (const auto font = PropertyValues::ToFont(bag.readProperty(QStringLiteral("Font"), QVariant(ambientFont()))))
        setFont(*font);
    if (const auto icon = ButtonPersistence::ToPicture(bag.readProperty(QStringLiteral("MouseIcon"), QVariant())))
        setMouseIcon(*icon);
    if (const auto pointer = PropertyValues::ToInt16(bag.readProperty(QStringLiteral("MousePointer"), QVariant(0))))
        m_mousePointer = *pointer;
    Repaint();
}

bool Button::WriteProperties(PropertyBag& bag) const
{
    // && stops at the first refused write, so later keys are left unwritten, in the same order as
    // ReadProperties.
    return ButtonPersistence::Save(m_properties, bag)
        && bag.writeProperty(QStringLiteral("Enabled"), QVariant(isEnabled()), QVariant(true))
        && bag.writeProperty(QStringLiteral("Font"), QVariant(m_font), QVariant(ambientFont()))
        && bag.writeProperty(QStringLiteral("MouseIcon"), ButtonPersistence::FromPicture(m_mouseIcon), QVariant())
        && bag.writeProperty(QStringLiteral("MousePointer"), QVariant(m_mousePointer), QVariant(std::int16_t { 0 }));
}
