// Tests of the one-pass search of a web page's script block and mail opener: the pieces
// may cut every marker anywhere, and what it finds is what a search of the whole page finds.
#include "engine/heuristics/basScriptPageBlocks.h"

#include "engine/heuristics/basScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using basScript::PageBlockFinder;

const std::string FirstOpen = "<SCRIPT LANGUAGE=VBSCRIPT><!--";
const std::string FirstClose = "//--></SCRIPT>";
const std::string SecondOpen = "<SCRIPT LANGUAGE=\"VBSCRIPT\">";
const std::string SecondClose = "</SCRIPT>";
const std::string MailOpener = "OPEN(\"README.EML";

struct Found {
    std::optional<std::string> script;
    bool mailOpener = false;
    bool operator==(const Found&) const = default;
};

// The page searched whole, upper-cased: the block's text from its opening marker to the
// closing marker after it or the page's end, cut to the script check's text window.
Found searchedWhole(const std::string& page)
{
    std::string upper = page;
    for (char& c : upper)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    Found found;
    found.mailOpener = upper.find(MailOpener) != std::string::npos;
    for (const auto& [open, close] : { std::pair { FirstOpen, FirstClose }, std::pair { SecondOpen, SecondClose } }) {
        const std::size_t at = upper.find(open);
        if (at == std::string::npos)
            continue;
        const std::size_t start = at + open.size();
        const std::size_t end = upper.find(close, start);
        std::string body = upper.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (body.size() > basScript::TextWindowWhole)
            body = body.substr(0, basScript::TextWindowHalf) + body.substr(body.size() - basScript::TextWindowHalf);
        found.script = body;
        break;
    }
    return found;
}

// Fed as the page check feeds it: pieces of one size until the answers are settled.
Found searchedInPieces(const std::string& page, std::size_t piece)
{
    PageBlockFinder finder;
    for (std::size_t at = 0; at < page.size() && !finder.settled(); at += piece)
        finder.feed(std::string_view(page).substr(at, piece));
    finder.finish();
    return { finder.scriptWindow(), finder.mailOpenerFound() };
}

const std::size_t PieceSizes[] = { 1, 2, 3, 8, 13, 14, 29, 30, 31, 4096, 65536 };

TEST(PageBlockFinder, FindsTheBlockOfThePreferredForm)
{
    const struct {
        std::string page;
        std::optional<std::string> script;
    } cases[] = {
        { "A<script language=vbscript><!--body//--></script>C", "BODY" },
        { SecondOpen + "ONE" + SecondClose + SecondOpen + "TWO", "ONE" },
        // The first form wins even when the second stands earlier in the page.
        { SecondOpen + "TWO" + SecondClose + FirstOpen + "ONE" + FirstClose, "ONE" },
        { SecondOpen + SecondClose, "" },
        { "x" + SecondOpen, "" },
        { SecondOpen + "RUNS TO THE END", "RUNS TO THE END" },
        { SecondClose + SecondOpen + "AFTER", "AFTER" },
        // The opening marker's own end is no closing marker.
        { FirstOpen + "/" + FirstClose, "/" },
        { "<SCRIPT>X</SCRIPT>", std::nullopt },
        { std::string(FirstOpen).erase(7, 1) + "X" + FirstClose, std::nullopt },
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : PieceSizes)
            EXPECT_EQ(searchedInPieces(c.page, piece).script, c.script) << c.page << " in pieces of " << piece;
    }
}

TEST(PageBlockFinder, KeepsTheFirstAndLastHalfWindowOfALongBlock)
{
    std::string body;
    for (int i = 0; body.size() < 3 * basScript::TextWindowWhole; ++i)
        body += std::to_string(i) + ",";
    const std::string window
        = body.substr(0, basScript::TextWindowHalf) + body.substr(body.size() - basScript::TextWindowHalf);
    for (const std::string& length :
        { body.substr(0, basScript::TextWindowWhole), body.substr(0, basScript::TextWindowWhole + 1), body }) {
        const std::string expected = length.size() <= basScript::TextWindowWhole ? length
            : length == body
            ? window
            : length.substr(0, basScript::TextWindowHalf) + length.substr(length.size() - basScript::TextWindowHalf);
        for (const std::size_t piece : PieceSizes)
            EXPECT_EQ(searchedInPieces(SecondOpen + length + SecondClose + "<P>", piece).script, expected)
                << length.size() << " bytes in pieces of " << piece;
    }
}

// Pages made of markers, parts of markers and text of every length, searched in pieces of
// every size, find what the whole page holds; bytes above 0x7F keep their case.
TEST(PageBlockFinder, FindsWhatASearchOfTheWholePageFinds)
{
    const std::vector<std::string> parts { FirstOpen, FirstClose, SecondOpen, SecondClose, MailOpener,
        FirstOpen.substr(0, 20), FirstClose.substr(5), SecondClose.substr(0, 4), "open(\"readme.eml", "<script ",
        "--></script>", "\r\n", std::string(1, '\0'), "\xe9\xc9\xff\x80" };
    std::mt19937 random(20261214);
    for (int round = 0; round < 400; ++round) {
        std::string page;
        const int count = std::uniform_int_distribution(0, 12)(random);
        for (int i = 0; i < count; ++i) {
            if (random() % 3 == 0) {
                const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 25000)(random);
                page += std::string(length, static_cast<char>('a' + random() % 26));
            } else {
                page += parts[random() % parts.size()];
            }
        }
        const Found whole = searchedWhole(page);
        for (const std::size_t piece : PieceSizes) {
            const Found found = searchedInPieces(page, piece);
            EXPECT_EQ(found.script, whole.script) << "round " << round << ", pieces of " << piece;
            EXPECT_EQ(found.mailOpener, whole.mailOpener) << "round " << round << ", pieces of " << piece;
        }
    }
}

} // namespace
