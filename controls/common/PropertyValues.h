#pragma once
// Values read from a property bag are outside data: each conversion gives nothing for
// a value that does not convert or does not fit, so that the loader can refuse it.
#include <QFont>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace PropertyValues {

std::optional<std::int32_t> ToInt32(const QVariant& value);
std::optional<std::int16_t> ToInt16(const QVariant& value);
// A boolean, a number (non-zero is true) or the words "true" and "false".
std::optional<bool> ToTruth(const QVariant& value);
std::optional<QFont> ToFont(const QVariant& value);
std::optional<QString> ToText(const QVariant& value);

} // namespace PropertyValues
