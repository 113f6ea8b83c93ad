#include "engine/cli/PrintedPath.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The character type of the named locale for the life of the scope.
class CharacterTypeLocale {
public:
    explicit CharacterTypeLocale(const char* name)
        : m_before(std::setlocale(LC_CTYPE, nullptr))
    {
        m_ok = std::setlocale(LC_CTYPE, name) != nullptr;
    }
    ~CharacterTypeLocale() { std::setlocale(LC_CTYPE, m_before.c_str()); }
    CharacterTypeLocale(const CharacterTypeLocale&) = delete;
    CharacterTypeLocale& operator=(const CharacterTypeLocale&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_before;
    bool m_ok = false;
};

struct PrintedCase {
    std::string path;
    std::string printed;
};

void expectPrinted(const PrintedCase& c) { EXPECT_EQ(PrintedPath(c.path), c.printed) << c.printed; }

TEST(PrintedPath, EscapesBackslashesAndControlCharactersInEveryLocale)
{
    const PrintedCase cases[] = {
        { "/home/me/plain file.com", "/home/me/plain file.com" },
        { "/a\\b", "/a\\\\b" },
        { "/a\nb\tc\rd", "/a\\nb\\tc\\rd" },
        { std::string("/\a\b\f\v", 5), "/\\a\\b\\f\\v" },
        { std::string("/\x01\x1b\x1f\x7f", 5), "/\\001\\033\\037\\177" },
        { std::string("/nul\0x", 6), "/nul\\000x" },
    };
    for (const char* locale : { "C", "C.UTF-8" }) {
        const CharacterTypeLocale scope(locale);
        ASSERT_TRUE(scope.ok()) << locale;
        for (const auto& c : cases)
            expectPrinted(c);
    }
}

TEST(PrintedPath, PrintsOnlyThePrintableCharactersOfAUtf8LocaleAsTheyAre)
{
    const CharacterTypeLocale scope("C.UTF-8");
    ASSERT_TRUE(scope.ok());
    const PrintedCase cases[] = {
        { "/caf\xc3\xa9 \xe4\xb8\xad.exe", "/caf\xc3\xa9 \xe4\xb8\xad.exe" },
        // C1 controls: NEL, which some readers take for a line break, and CSI, which a
        // terminal takes for the start of a control sequence.
        { "/a\xc2\x85z", "/a\\302\\205z" },
        { "/\xc2\x9b" "2J", "/\\302\\2332J" },
        // The line and paragraph separators.
        { "/a\xe2\x80\xa8z\xe2\x80\xa9", "/a\\342\\200\\250z\\342\\200\\251" },
        // Bytes that begin no character, and a character cut short at the end.
        { "/\xff\xc3(x", "/\\377\\303(x" },
        { "/cut\xe2\x80", "/cut\\342\\200" },
    };
    for (const auto& c : cases)
        expectPrinted(c);
}

TEST(PrintedPath, EscapesEveryByteBeyondAsciiInTheCLocale)
{
    const CharacterTypeLocale scope("C");
    ASSERT_TRUE(scope.ok());
    expectPrinted({ "/caf\xc3\xa9\xc2\x85", "/caf\\303\\251\\302\\205" });
}

} // namespace
