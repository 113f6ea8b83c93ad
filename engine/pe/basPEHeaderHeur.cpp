// Section-table heuristic over the section values of the image last walked.
#include "engine/pe/basPEHeaderHeur.h"

#include "platform/bytes/AsciiCase.h"

namespace basPEHeaderHeur {

namespace {

    // Compares the last section's lowercased name and characteristics with the previous section's
    // values and the section count from the last image walk. It returns the name of the first rule
    // that holds, or an empty string. Because the rules run in order, a section that meets several
    // gets the earliest name. Characteristics are compared as exact text such as "E0000020". The
    // previous name is not lowercased, so its tests are case-sensitive.
    bool Holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

    bool BeginsWithDot(const std::string& text) { return !text.empty() && text.front() == '.'; }

    // The leading digits as a number, as a count text is read back.
    long NumberOf(const std::string& text)
    {
        long number = 0;
        for (const char c : text) {
            // The cap stops before long could overflow; "3" gives 3, and an empty or non-digit
            // text gives 0.
            if (c < '0' || c > '9' || number > 1'000'000)
                break;
            number = number * 10 + (c - '0');
        }
        return number;
    }

} // namespace

std::string CheckLastSection(const SectionValues& values, const std::string& chars, std::string name)
{
    name = AsciiCase::Lower(std::move(name));
    const std::string& prevName = values.PrevSectionName;
    const std::string& prevChars = values.PrevSectionChars;

    if (Holds(name, "dat") && chars == "E0000020")
        return "Win32/Sality";
    if (Holds(name, "data") && !BeginsWithDot(prevName) && chars == "40000040" && prevChars == chars)
        return "Win32/Mabezat";
    // An empty count reads as 0, so this rule also fires when no count was recorded.
    if (Holds(name, "text") && NumberOf(values.SectionCount) != 1 && chars == "E0000020")
        return "Win32/Ramnit.G";
    // Only the last two characters are compared, so "C0000060" and "60000060" both qualify.
    const bool prevEndsIn60 = prevChars.size() >= 2 && prevChars.compare(prevChars.size() - 2, 2, "60") == 0;
    if ((!BeginsWithDot(name) && (Holds(prevName, "data") || Holds(prevName, "rsrc")) && prevEndsIn60
            && chars == "E0000060")
        || (Holds(name, "rsrc") && chars == "E0000060"))
        return "Win32/Virut";
    if (Holds(name, "idata") && chars == "E00000E0")
        return "Win32/Troxa.B";
    return {};
}

} // namespace basPEHeaderHeur
