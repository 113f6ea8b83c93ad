// Settings file text: the line rule for reading and the ten lines for writing.
#include "shell/config/SettingsText.h"

#include <algorithm>
#include <array>

namespace SettingsText {

void Reader::feed(std::string_view bytes)
{
    for (char c : bytes) {
        if (c == '\n' && m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            continue;
        }
        m_afterCarriageReturn = c == '\r';
        if (c == '\n' || c == '\r') {
            endLine();
        } else if (c == '=') {
            // A second "=" makes three parts: the line is neither applied nor counted.
            m_equals = m_equals < 2 ? m_equals + 1 : 2;
            m_seekingValue = m_equals == 1;
        } else if (m_seekingValue && c != ' ') {
            m_value = c;
            m_seekingValue = false;
        }
    }
}

void Reader::endLine()
{
    if (m_equals == 1) {
        // A line whose value is no digit still counts; lines past the seventh change nothing.
        m_counted = std::min(m_counted + 1, SwitchCount + 1);
        if (m_counted <= SwitchCount && m_value && *m_value >= '0' && *m_value <= '9')
            m_loaded[m_counted - 1] = static_cast<std::uint8_t>(*m_value - '0');
    }
    m_equals = 0;
    m_seekingValue = false;
    m_value.reset();
}

Loaded Reader::finish()
{
    endLine();
    return m_loaded;
}

Loaded Parse(std::string_view text)
{
    Reader reader;
    reader.feed(text);
    return reader.finish();
}

std::string Format(const std::array<int, SwitchCount>& values)
{
    const auto line = [](const std::string& text) { return "\"" + text + "\"\r\n"; };
    std::string text = line("[Orvalis Setting]");
    for (std::size_t i = 0; i < SwitchCount; ++i) {
        const SwitchDeclaration& declared = Switches[i];
        if (i == 0 || declared.section != Switches[i - 1].section)
            text += line(declared.section == SwitchSection::Scan ? "-   SCAN    -" : "-   APP     -");
        text += line(std::string(declared.key) + " = " + std::to_string(values[i]));
    }
    return text;
}

} // namespace SettingsText
