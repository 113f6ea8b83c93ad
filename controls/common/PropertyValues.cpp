// Conversions of stored property values, refusing what does not fit.
#include "controls/common/PropertyValues.h"

#include <limits>

namespace PropertyValues {

namespace {

    template <typename Int> std::optional<Int> ToInteger(const QVariant& value)
    {
        // Through 64 bits, so that a number beyond the range is refused instead of wrapped.
        bool ok = false;
        // The value goes through toLongLong before the range check: for ToInt16, 40000 converts
        // but exceeds 32767 and gives nothing, and a value toLongLong cannot convert gives nothing
        // as well.
        const qlonglong number = value.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<Int>::min() || number > std::numeric_limits<Int>::max())
            return std::nullopt;
        return static_cast<Int>(number);
    }

} // namespace

std::optional<std::int32_t> ToInt32(const QVariant& value) { return ToInteger<std::int32_t>(value); }

std::optional<std::int16_t> ToInt16(const QVariant& value) { return ToInteger<std::int16_t>(value); }

std::optional<bool> ToTruth(const QVariant& value)
{
    // A bool-typed value is taken as it is; any other value is first tried as a number and only
    // then as text.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A string that parses as a number counts as one: "0" is false, "12" is true, "yes" gives
    // nothing.
    if (ok)
        return number != 0;
    const QString text = value.toString();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<QFont> ToFont(const QVariant& value)
{
    // A font value is taken as it is. Only a string that QFont::fromString accepts becomes a font;
    // any other type gives nothing.
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>();
    QFont font;
    if (value.typeId() == QMetaType::QString && font.fromString(value.toString()))
        return font;
    return std::nullopt;
}

std::optional<QString> ToText(const QVariant& value)
{
    // Any value Qt can turn into a string is accepted.
    if (!value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

} // namespace PropertyValues
