// Windows-1252 conversion of window texts.
#include "platform/gui/AnsiText.h"

#include "platform/bytes/Cp1252.h"

namespace platform {

// Each byte becomes one QChar, so the text is as long as the bytes.
QString FromAnsi(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes)
        text.append(QChar(Cp1252ToUnicode(static_cast<std::uint8_t>(c))));
    return text;
}

std::string ToAnsi(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Each UTF-16 unit is mapped alone to one byte, so the result is as long as the text.
    for (const QChar ch : text)
        bytes.push_back(static_cast<char>(UnicodeToCp1252(ch.unicode()).value_or('?')));
    return bytes;
}

} // namespace platform
