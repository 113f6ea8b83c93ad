// The script check's keyword search over a full text window of upper-cased script text
// that holds none of its keywords, the usual case; and the web-page markers over the text
// of a page, and over a page of markup and program text.
#include "platform/bytes/KeywordSet.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

namespace {

// The bytes in each searched text; SetBytesProcessed reports iterations times this.
constexpr std::size_t WindowBytes = 9000;

// The fixed seed 3 yields the same text on every run: random vocabulary words, one in eight
// followed by CRLF and the rest by a space, cut to exactly WindowBytes even in the middle of a
// word.
std::string textOf(std::initializer_list<std::string_view> words)
{
    std::mt19937 random(3);
    const std::vector<std::string_view> vocabulary(words);
    std::string text;
    while (text.size() < WindowBytes) {
        text += vocabulary[random() % vocabulary.size()];
        text += random() % 8 == 0 ? "\r\n" : " ";
    }
    text.resize(WindowBytes);
    return text;
}

void searchScript(benchmark::State& state)
{
    // The set is built before the loop, so only FoundIn is timed.
    const ByteSearch::KeywordSet set { "AUTORUN", "WSCRIPT", "PROGRAMS\\STARTUP\\", "WSCRIPT.SCRIPTFULLNAME", "SAD1C",
        "DISABLEREGISTRYTOOLS", "OPTION\\REGEDIT.EXE", "OPTION\\MSCONFIG.EXE", "DISABLETASKMGR", "FORMAT C:\\" };
    const std::string text = textOf({ "DIM", "SET", "IF", "THEN", "ELSE", "END", "SUB", "FUNCTION", "FOR", "EACH",
        "NEXT", "CALL", "=", "OBJFSO", "CREATEOBJECT(\"SCRIPTING.FILESYSTEMOBJECT\")", "STRPATH", "\"C:\\TEMP\"",
        "DOCUMENT", "WINDOW", "VALUE", "OPTION EXPLICIT", "ON ERROR RESUME NEXT", "MSGBOX", "RETURN", "&", "1" });
    for (auto _ : state)
        benchmark::DoNotOptimize(set.FoundIn(text));
    // With 1,000 iterations this reports 9,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(searchScript);

const ByteSearch::KeywordSet& pageMarkers()
{
    // Built on the first call and shared by both page benchmarks, so its construction lands only
    // in searchPage's first timed iteration.
    static const ByteSearch::KeywordSet set { "<SCRIPT LANGUAGE=VBSCRIPT><!--", "<SCRIPT LANGUAGE=\"VBSCRIPT\">",
        "OPEN(\"README.EML" };
    return set;
}

void searchPage(benchmark::State& state)
{
    const std::string text = textOf({ "<P>", "<DIV CLASS=\"ITEM\">", "</DIV>", "<A HREF=\"INDEX.HTML\">", "</A>", "THE",
        "PAGE", "OF", "AND", "TO", "A", "IN", "IS", "<BR>", "<SCRIPT SRC=\"MAIN.JS\"></SCRIPT>" });
    for (auto _ : state)
        benchmark::DoNotOptimize(pageMarkers().FoundIn(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(searchPage);

void searchPageMarkup(benchmark::State& state)
{
    // Near misses: "<SCRIPT LANGUAGE=\"JAVASCRIPT\">" shares a marker's text up to the quote, and
    // WINDOW.OPEN(\" shares OPEN(\" with the third marker.
    const std::string text = textOf({ "<DIV CLASS=\"MENU\">", "<SPAN ID=\"TITLE\">", "</SPAN>", "</DIV>",
        "<SCRIPT SRC=\"/JS/MAIN.JS\" TYPE=\"TEXT/JAVASCRIPT\"></SCRIPT>", "<A HREF=\"HTTPS://EXAMPLE.ORG/NEWS.HTML\">",
        "</A>", "<!-- MENU -->", "<SCRIPT LANGUAGE=\"JAVASCRIPT\">", "DOCUMENT.GETELEMENTBYID(\"TITLE\").VALUE", "=",
        "WINDOW.OPEN(\"HELP.HTML\");", "FUNCTION", "VAR", "RETURN", "IF", "(X)", "{", "}", "</SCRIPT>", "<IMG SRC=\"A.PNG\">",
        "<TD>", "</TD>", "&NBSP;", "THE", "AND" });
    for (auto _ : state)
        benchmark::DoNotOptimize(pageMarkers().FoundIn(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(searchPageMarkup);

} // namespace
