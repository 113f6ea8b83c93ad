// Tests of the script, batch-file, thumbnail-cache and autorun-reference rules.
#include "engine/heuristics/basScript.h"

#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "tests/platform/shelllink/builder/ShellLinkBuilder.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/ScopedSeam.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;
using ovtest::SandboxDrive;

// Runs the script check the way the verdict does: through an open handle it closes after.
std::int16_t checkScript(ScriptState& state, const std::string& path, std::int16_t isExecutableImage = OvFalse)
{
    // A failed open is reported, but the check still runs with whatever handle came back.
    const std::int32_t handle = basFile::OpenForRead(path);
    EXPECT_GT(handle, 0) << path;
    const std::int16_t result
        = basScript::CheckScript(state, isExecutableImage, path, handle, basFile::GetHandleFileSize(handle));
    basFile::CloseFileHandle(handle);
    return result;
}

// Puts a NUL after each byte, so "ab" becomes "a\0b\0". The check drops NULs, so "format c:\\" is
// still found.
std::string twoBytesPerCharacter(std::string_view text)
{
    std::string wide;
    for (const char c : text) {
        wide.push_back(c);
        wide.push_back('\0');
    }
    return wide;
}

// Letters only, so the digit-and-punctuation rule stays quiet.
std::string filler(std::size_t length) { return std::string(length, 'x'); }

// An empty verdict means OvFalse is expected. Otherwise OvTrue is expected, and
// state.ScriptVerdict must equal the verdict text.
struct ScriptCase {
    const char* name;
    const char* file;
    std::string content;
    std::int16_t isExecutableImage;
    const char* verdict; // empty: no detection
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

std::vector<ScriptCase> scriptCases()
{
    // 8,986 + 14 = 9,000 bytes. The whole file is then the window, and the keyword ends on its
    // last byte.
    const std::string wholeWindowEnd = filler(8986) + "DISABLETASKMGR"; // 9,000 bytes, read whole
    // In KeywordFromByte4501IsCut, 4,500 + 14 + 4,487 = 9,001 bytes. The keyword spans bytes 4,501
    // to 4,514, and the second half starts at 4,502, so that half holds only its tail. In
    // KeywordInFirstHalfOfLongFile, 4,486 + 14 ends the keyword on byte 4,500. Digits, commas and
    // blanks must be more than half: 60 of 100 is named, 50 of 100 is not, and in a .ini file it
    // is not counted.
    return {
        { "TxtIsNotAScript", "a.txt", "FORMAT C:\\", OvFalse, "" },
        { "IniIsUpperCased", "a.ini", "format c:\\", OvFalse, "Malware Script" },
        { "LnkWithAutorunAndWscript", "a.lnk", "\x4C\0\0\0 autorun ... wscript"s, OvFalse, "Malware Script" },
        { "AutorunAloneIsNotEnough", "a.vbs", "autorun", OvFalse, "" },
        { "WscriptAloneIsNotEnough", "a.vbe", "wscript", OvFalse, "" },
        { "ScriptFullName", "a.vbs", "x = WScript.ScriptFullName", OvFalse, "Malware Script" },
        { "Sad1c", "a.com", "sad1c", OvFalse, "Malware Script" },
        { "DisableRegistryTools", "a.ini", "DisableRegistryTools=1", OvFalse, "Malware Script" },
        { "RegeditOption", "a.ini", "Option\\regedit.exe", OvFalse, "Malware Script" },
        { "MsconfigOption", "a.ini", "Option\\msconfig.exe", OvFalse, "Malware Script" },
        { "DisableTaskMgr", "a.vbe", "DisableTaskMgr", OvFalse, "Malware Script" },
        { "StartupFolder", "a.cmd", "copy x \"%userprofile%\\Programs\\Startup\\x\"", OvFalse, "Malware Script" },
        { "TwoBytesPerCharacter", "a.vbs", twoBytesPerCharacter("format c:\\"), OvFalse, "Malware Script" },
        { "DbListedWithItsDot", "cache.db", "format c:\\", OvFalse, "Malware Script" },
        { "KeywordEndingAtLastByteOfWholeWindow", "a.vbs", wholeWindowEnd, OvFalse, "Malware Script" },
        // 9,001 bytes: the window is bytes 1-4,500 and 4,502-9,001, so byte 4,501 is in neither half.
        { "KeywordFromByte4501IsCut", "a.vbs", filler(4500) + "DISABLETASKMGR" + filler(4487), OvFalse, "" },
        { "KeywordEndingAtLastByteOfLongFile", "a.vbs", filler(20000) + "DISABLETASKMGR", OvFalse, "Malware Script" },
        { "KeywordInFirstHalfOfLongFile", "a.vbs", filler(4486) + "DISABLETASKMGR" + filler(20000), OvFalse,
            "Malware Script" },
        { "BatchRegAdd", "a.bat", "reg add HKCU\\x", OvFalse, "Malware Script" },
        { "BatchKillExplorer", "a.bat", "kill explorer.exe", OvFalse, "Malware Script" },
        { "BatchDelExplorer", "a.cmd", "del explorer.exe", OvFalse, "Malware Script" },
        { "BatchAssoc", "a.cmd", "assoc .exe=txtfile", OvFalse, "Malware Script" },
        { "BatchSchtasks", "a.bat", "schtasks /create", OvFalse, "Malware Script" },
        { "BatchCommandInExecutableImage", "a.bat", "reg add HKCU\\x", OvTrue, "" },
        { "BatchCommandOutsideBatchFile", "a.ini", "reg add HKCU\\x", OvFalse, "" },
        { "ThumbsDbWithWscript", "Thumbs.db", "wscript", OvFalse, "Malware Script" },
        { "ThumbsDbWithAutorun", "thumbs.db", "autorun", OvFalse, "Malware Script" },
        { "CacheDbWithWscript", "cache.db", "wscript", OvFalse, "" },
        { "ThumbsDbClean", "Thumbs.db", "thumbnails", OvFalse, "" },
        // 100 characters: 60 digits, commas and blanks against 40 letters.
        { "MostlyPunctuationVbs", "a.vbs",
            std::string(20, '1') + std::string(20, ',') + std::string(20, ' ') + filler(40), OvFalse,
            "Malware Script" },
        { "HalfPunctuationVbs", "a.vbs", std::string(50, '9') + filler(50), OvFalse, "" },
        { "MostlyPunctuationIni", "a.ini", std::string(60, '1') + filler(40), OvFalse, "" },
        // Codes 32 to 57 count; ':' (58) does not.
        { "ColonIsNotPunctuation", "a.vbs", std::string(60, ':') + filler(40), OvFalse, "" },
        { "UnitSeparatorIsNotPunctuation", "a.vbs", std::string(60, '\x1f') + filler(40), OvFalse, "" },
        // The count runs over the whole 9,000-character window, not just its start.
        { "MostlyPunctuationInTheWindowEnd", "a.vbs", filler(4400) + std::string(4600, '5'), OvFalse,
            "Malware Script" },
        { "MostlyLettersInTheWindowEnd", "a.vbs", std::string(4400, '5') + filler(4600), OvFalse, "" },
    };
}

class ScriptRuleTest : public testing::TestWithParam<ScriptCase> {
protected:
    SandboxDrive drive;
    ScriptState state;
};

TEST_P(ScriptRuleTest, Verdict)
{
    const ScriptCase& c = GetParam();
    // Each case's file goes in a "dir" folder, and its Windows path is given to the check.
    const std::string path = drive.write(std::string("dir\\") + c.file, c.content);
    const std::string expected = c.verdict;

    // The verdict name is compared only on a hit, because a miss leaves the previous name in
    // place.
    EXPECT_EQ(checkScript(state, path, c.isExecutableImage), expected.empty() ? OvFalse : OvTrue);
    if (!expected.empty()) {
        EXPECT_EQ(state.ScriptVerdict, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ScriptRuleTest, testing::ValuesIn(scriptCases()),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

class ScriptCheckTest : public testing::Test {
protected:
    SandboxDrive drive;
    ScriptState state;
};

TEST_F(ScriptCheckTest, WindowIsKeptUpperCasedWithoutNuls)
{
    // The s literal keeps the embedded NUL. A plain "ab\0c" would give a string that ends at the
    // NUL.
    const std::string path = drive.write("a.ini", "ab\0c"s);
    EXPECT_EQ(checkScript(state, path), OvFalse);
    // ScriptText holds the window upper-cased, with the NUL dropped.
    EXPECT_EQ(state.ScriptText, "ABC");
    // A script's digits are counted too, which leaves the window in place.
    EXPECT_EQ(checkScript(state, drive.write("b.vbs", "de\0f"s)), OvFalse);
    EXPECT_EQ(state.ScriptText, "DEF");
}

// NULs go wherever they stand, in runs too, and in both halves of a long file's window;
// only ASCII letters change case.
TEST_F(ScriptCheckTest, TextWindowDropsEveryNulAndFoldsOnlyAsciiLetters)
{
    // In long.ini, 4,502 + 10,000 + 3 = 14,505 bytes. The first 4,500 bytes are 4,499 'a' and one
    // NUL; the last 4,500 are 4,497 'b', two NULs and 'c'. The halves are cut from the raw bytes,
    // so dropped NULs pull in no more text. In high.ini, '@', '[', '`' and '{' sit just outside
    // the letter ranges and keep their codes.
    const struct {
        const char* name;
        std::string content;
        std::string window;
    } cases[] = {
        { "runs.ini", "\0\0ab\0\0\0c\0"s, "ABC" },
        { "nuls.ini", "\0\0\0"s, "" },
        { "high.ini", "\xe9\xff\x80 z{@`[az"s, "\xe9\xff\x80 Z{@`[AZ" },
        { "long.ini", std::string(4499, 'a') + "\0\0x"s + std::string(10000, 'b') + "\0\0c"s,
            std::string(4499, 'A') + std::string(4497, 'B') + "C" },
    };
    for (const auto& c : cases) {
        const std::string path = drive.write(c.name, c.content);
        const std::int32_t handle = basFile::OpenForRead(path);
        ASSERT_GT(handle, 0) << c.name;
        // The window is read straight from the handle, without the rest of the script check.
        EXPECT_EQ(basScript::ReadTextWindow(handle, basFile::GetHandleFileSize(handle)), c.window) << c.name;
        basFile::CloseFileHandle(handle);
    }
}

TEST_F(ScriptCheckTest, NoHitLeavesTheLastVerdictName)
{
    // Any name works here; a clean file must leave it untouched.
    state.ScriptVerdict = "Malware Sricpt";
    EXPECT_EQ(checkScript(state, drive.write("a.ini", "clean")), OvFalse);
    EXPECT_EQ(state.ScriptVerdict, "Malware Sricpt");
}

TEST_F(ScriptCheckTest, ScriptNamingItsOwnPathBesideRootAutorun)
{
    // The script names its own path in other letter cases, and copies it to "a:\\".
    const std::string script = "set s = createobject(\"x\")\ncopy c:\\Tools\\Run.vbs a:\\";
    const std::string path = drive.write("tools\\run.vbs", script);
    EXPECT_EQ(checkScript(state, path), OvFalse) << "no autorun file on the drive root yet";

    // The file is written as "autorun.inf" in lower case.
    drive.write("autorun.inf", "[autorun]\n");
    EXPECT_EQ(checkScript(state, path), OvTrue) << "the root file is found whatever its letter case";
    // This rule reports "Malware Sricpt", not the "Malware Script" named in the rule cases.
    EXPECT_EQ(state.ScriptVerdict, "Malware Sricpt");
}

TEST_F(ScriptCheckTest, AutorunFolderOnRootDoesNotCount)
{
    // A folder with the autorun file's name is on the drive root, but only a file counts.
    drive.makeFolder("Autorun.Inf");
    EXPECT_EQ(checkScript(state, drive.write("run.vbs", "run.vbs")), OvFalse);
}

TEST_F(ScriptCheckTest, EicarOnlyInComFiles)
{
    // CheckEicar reads the text kept in state, not the file itself, and the path only decides by
    // its .com extension.
    state.ScriptText = "X5O!P%@AP[4\\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*";
    EXPECT_EQ(basScript::CheckEicar(state, "C:\\eicar.com"), OvTrue);
    EXPECT_EQ(basScript::CheckEicar(state, "C:\\eicar.txt"), OvFalse);
    state.ScriptText = "CLEAN";
    EXPECT_EQ(basScript::CheckEicar(state, "C:\\eicar.com"), OvFalse);
}

TEST_F(ScriptCheckTest, TextItemsJoinedFromTheThirdCharacter)
{
    // The items read as ab, cd, ef and "g,h", with quotes removed, blanks trimmed and the quoted
    // comma kept. Joined they give "abcdefg,h", and dropping the first two characters leaves
    // "cdefg,h".
    const std::string path = drive.write("items.txt", "\"ab\",cd\r\n  ef  ,\"g,h\"\n");
    EXPECT_EQ(basScript::ReadTextItems(path), "cdefg,h");
    // A file that cannot be read gives an empty string.
    EXPECT_EQ(basScript::ReadTextItems("C:\\missing.txt"), "");
}

TEST_F(ScriptCheckTest, ShortcutTargetOf)
{
    // The shortcut carries arguments as well, but only the target comes back.
    ovtest::ShellLinkSpec fields;
    fields.infoBase = "C:\\Windows\\notepad.exe";
    fields.arguments = "x.txt";
    const auto link = ovtest::buildShellLink(fields);
    const std::string path = drive.write("note.lnk", std::string(link.begin(), link.end()));
    EXPECT_EQ(basScript::ShortcutTargetOf(path), "C:\\Windows\\notepad.exe");
    EXPECT_EQ(basScript::ShortcutTargetOf(drive.write("not.lnk", "plain text")), "");
    EXPECT_EQ(basScript::ShortcutTargetOf("C:\\missing.lnk"), "");
}

// The digit count lets window events run; a verdict running inside them replaces the
// shared window with its own file's text, which must not decide this file's verdict.
TEST_F(ScriptCheckTest, DigitCountPumpsEventsAndKeepsToItsOwnText)
{
    // The shared file object pumps once when it is first made; make it before counting.
    basFile::SharedFile();
    // Counts how often the event pump runs during the check.
    int pumps = 0;
    const ovtest::ScopedEventPump pump([&] {
        // The first pump swaps the shared text for 1,000 letters. A digit count read from
        // state.ScriptText after that would see no digits and miss.
        if (pumps++ == 0)
            state.ScriptText = filler(1000);
    });
    // The whole 9,000-character window, counted in three blocks with a pump after each;
    // the first pump replaces the shared text with letters.
    const std::string script = std::string(5000, '7') + filler(4000);
    const std::int16_t result = checkScript(state, drive.write("a.vbs", script));

    EXPECT_EQ(result, OvTrue);
    // Three pumps means one after each of the three counted blocks.
    EXPECT_EQ(pumps, 3);
}

} // namespace
