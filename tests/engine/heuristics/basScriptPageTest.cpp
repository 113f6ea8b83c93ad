// Tests of the web-page check with its embedded-script hand-off, and of the autorun-file check.
#include "engine/heuristics/basScript.h"

#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/WorkingFolderFault.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ovtest::SandboxDrive;

// These markers are lower case, while the block finder's tests use upper case, so the page check
// must match markers whatever their letter case.
const std::string FirstOpen = "<script language=vbscript><!--";
const std::string FirstClose = "//--></script>";
const std::string SecondOpen = "<script language=\"vbscript\">";
const std::string SecondClose = "</script>";
const std::string MailOpener = "window.open(\"readme.eml\")";

struct PageCase {
    const char* name;
    const char* file;
    std::string page;
    std::int16_t expected;
};

// gtest prints a case by its name, not by the page's bytes, which can be 100 KB long.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// The page check as the verdict calls it, with the page open as a handle.
std::int16_t checkHtml(ScriptState& state, const std::string& path)
{
    // The Closer closes the handle on every way out of this function, including when the check
    // throws.
    const std::int32_t handle = basFile::OpenForRead(path);
    struct Closer {
        std::int32_t handle;
        ~Closer() { basFile::CloseFileHandle(handle); }
    } closer { handle };
    // The size comes from the open handle, not from the page string.
    return basScript::CheckHtml(state, OvFalse, path, handle, basFile::GetHandleFileSize(handle));
}

std::vector<PageCase> pageCases()
{
    // This is a 500-byte clean block. After a first block it must not change the verdict,
    // whichever way the first block was judged.
    const std::string longBlock = SecondOpen + std::string(500, 'y') + SecondClose;
    // In BlockAcrossPieces, the 30-byte FirstOpen starts 15 bytes before the 65,536 mark, so the
    // first piece ends in the middle of it. In LongBlockWithTheKeywordInItsMiddle, the keyword
    // sits 50,000 bytes from each end, outside both 4,500-byte halves, so nothing is found.
    return {
        { "FirstFormBlock", "page.htm", "<html>" + FirstOpen + "DisableTaskMgr" + FirstClose + "</html>", OvTrue },
        { "SecondFormBlock", "page.html", "<html>" + SecondOpen + "x=\"format c:\\\"" + SecondClose, OvTrue },
        { "KeywordOutsideBlock", "page.htm", FirstOpen + "msgbox 1" + FirstClose + "DisableTaskMgr", OvFalse },
        { "CleanBlock", "page.htm", SecondOpen + "msgbox \"hello\"" + SecondClose, OvFalse },
        { "BlockBodyMostlyDigits", "page.htm", SecondOpen + "a=\"1,2,3,4,5,6,7,8,9,0\"" + SecondClose, OvTrue },
        { "MailOpenerWithoutBlock", "page.htm", "<body onload='" + MailOpener + "'>", OvTrue },
        { "MailOpenerAfterCleanBlock", "page.htm", SecondOpen + "msgbox 1" + SecondClose + MailOpener, OvTrue },
        { "NotAWebPage", "page.txt", FirstOpen + "DisableTaskMgr" + FirstClose + MailOpener, OvFalse },
        { "HtaIsNotAWebPage", "page.hta", MailOpener, OvFalse },
        // Pages a naive cut between markers cannot take apart: they are still judged.
        { "OpeningMarkerWithoutClosing", "page.htm", "<html>" + FirstOpen + "DisableTaskMgr", OvTrue },
        { "UnclosedCleanBlockWithMailOpener", "page.htm", SecondOpen + "msgbox 1 " + MailOpener, OvTrue },
        { "UnclosedCleanBlock", "page.htm", SecondOpen + "msgbox 1", OvFalse },
        { "LongSecondBlockAfterMaliciousFirst", "page.htm",
            SecondOpen + "DisableTaskMgr" + SecondClose + "<p>" + longBlock, OvTrue },
        { "LongSecondBlockAfterCleanFirst", "page.htm", SecondOpen + "msgbox 1" + SecondClose + "<p>" + longBlock,
            OvFalse },
        { "ClosingMarkerBeforeOpening", "page.htm", SecondClose + "<p>" + SecondOpen + "DisableTaskMgr" + SecondClose,
            OvTrue },
        // The page is read in pieces of 64 KiB: markers cut by a piece's end are still found.
        { "BlockAcrossPieces", "page.htm", std::string(65536 - 15, 'p') + FirstOpen + "DisableTaskMgr" + FirstClose,
            OvTrue },
        { "MailOpenerAcrossPieces", "page.htm", std::string(65536 - 5, 'p') + MailOpener, OvTrue },
        // The script check reads the first and last 4,500 bytes of a long block.
        { "LongBlockWithTheKeywordAtItsEnd", "page.htm",
            SecondOpen + std::string(100000, 'y') + " DisableTaskMgr" + SecondClose, OvTrue },
        { "LongBlockWithTheKeywordInItsMiddle", "page.htm",
            SecondOpen + std::string(50000, 'y') + "DisableTaskMgr" + std::string(50000, 'y') + SecondClose, OvFalse },
    };
}

// Each case gets a fresh drive and a fresh ScriptState, so no verdict text carries over between
// pages.
class PageTest : public testing::TestWithParam<PageCase> {
protected:
    SandboxDrive drive;
    ScriptState state;
};

TEST_P(PageTest, Verdict)
{
    const PageCase& c = GetParam();
    // The page goes into a "web" folder on the drive, and the check is given its Windows path.
    const std::string path = drive.write(std::string("web\\") + c.file, c.page);

    EXPECT_EQ(checkHtml(state, path), c.expected);
    // The check must leave nothing behind in the working folder.
    EXPECT_TRUE(ovtest::WorkingFolderIsEmpty()) << "nothing is left in the working folder";
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTest, testing::ValuesIn(pageCases()),
    [](const testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// The script's file lives in memory: a page is judged when no folder can be written.
TEST(PageWithoutWorkingFolderTest, IsJudgedAllTheSame)
{
    // Both pages are written before the working folder is broken, so only the check runs without
    // it.
    SandboxDrive drive;
    ScriptState state;
    const std::string malicious = drive.write("a.htm", SecondOpen + "DisableTaskMgr" + SecondClose);
    const std::string harmless = drive.write("b.htm", FirstOpen + "msgbox 1" + FirstClose);
    // The broken folder lasts to the end of the test and covers both checks.
    const ovtest::UnusableWorkingFolder broken;

    EXPECT_EQ(checkHtml(state, malicious), OvTrue);
    EXPECT_EQ(checkHtml(state, harmless), OvFalse);
}

struct AutorunCase {
    const char* name;
    const char* file;
    std::string content;
    std::int16_t isExecutableImage;
    std::int16_t expected;
};

// Pads with blanks to exactly size bytes, so size must not be less than text.size(). For example,
// padded("ab", 5) gives "ab   ".
std::string padded(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), ' '); }

void PrintTo(const AutorunCase& c, std::ostream* os) { *os << c.name; }

std::vector<AutorunCase> autorunCases()
{
    // Size61440 and Size61441 show that 61,440 bytes is the largest size still judged. A name
    // needs "autorun" in any letter case, so myautorun.dat counts and setup.inf does not. A file
    // flagged as an executable image is never named here.
    return {
        { "ShellOpenCommand", "autorun.inf", padded("[autorun]\nshell\\open\\command=x.exe\n", 200), OvFalse, OvTrue },
        { "ShellExploreCommand", "AUTORUN.INF", "SHELL\\EXPLORE\\COMMAND=x.exe", OvFalse, OvTrue },
        { "ShellExecute", "Autorun.inf", "shellexecute=x.exe", OvFalse, OvTrue },
        { "Wscript", "autorun.txt", "open=wscript x.vbs", OvFalse, OvTrue },
        { "Vinorika", "myautorun.dat", "VINORIKA", OvFalse, OvTrue },
        { "PlainAutorun", "autorun.inf", "[autorun]\nicon=disk.ico\n", OvFalse, OvFalse },
        { "NameWithoutAutorun", "setup.inf", "shell\\open\\command=x.exe", OvFalse, OvFalse },
        { "ExecutableImage", "autorun.exe", "shellexecute=x.exe", OvTrue, OvFalse },
        { "Size61440", "autorun.inf", padded("shellexecute=x.exe", 61440), OvFalse, OvTrue },
        { "Size61441", "autorun.inf", padded("shellexecute=x.exe", 61441), OvFalse, OvFalse },
    };
}

class AutorunTest : public testing::TestWithParam<AutorunCase> {
protected:
    SandboxDrive drive;
};

TEST_P(AutorunTest, Verdict)
{
    const AutorunCase& c = GetParam();
    // The size is passed from the content's length instead of being read from the handle.
    const std::string path = drive.write(std::string("usb\\") + c.file, c.content);
    const std::int32_t handle = basFile::OpenForRead(path);
    EXPECT_EQ(
        basScript::CheckAutorunInf(c.isExecutableImage, path, handle, static_cast<std::int32_t>(c.content.size())),
        c.expected);
    basFile::CloseFileHandle(handle);
}

INSTANTIATE_TEST_SUITE_P(Files, AutorunTest, testing::ValuesIn(autorunCases()),
    [](const testing::TestParamInfo<AutorunCase>& info) { return info.param.name; });

} // namespace
