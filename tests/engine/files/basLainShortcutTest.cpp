// Shortcut targets through the path helpers: the target itself, or the script that
// a script-host shortcut's arguments name.
#include "engine/files/basLain.h"
#include "tests/platform/shelllink/builder/ShellLinkBuilder.h"
#include "tests/support/SandboxDrive.h"

#include <gtest/gtest.h>

using ovtest::SandboxDrive;

namespace {

// ScriptArgumentTarget drops everything up to the first blank and returns the rest. A relative
// rest is joined to the shortcut's folder, and one with a drive letter is kept as it is. Quotes
// stay, and text after a closing quote is dropped; with no blank, the whole argument is taken.
TEST(ScriptArgumentTarget, TakesTheTextAfterTheFirstBlank)
{
    const struct {
        const char* arguments;
        const char* expected;
    } cases[] = {
        { "//E:VBScript run.vbs", "C:\\Links\\run.vbs" },
        { "//E:VBScript D:\\x\\run.vbs", "D:\\x\\run.vbs" },
        { "//E:VBScript run.vbs more words", "C:\\Links\\run.vbs more words" },
        { "//E:VBScript \"run.vbs\" more", "C:\\Links\\\"run.vbs\"" },
        { "//E:VBScript", "C:\\Links\\//E:VBScript" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(basLain::ScriptArgumentTarget(c.arguments, "C:\\Links\\start.lnk"), c.expected) << c.arguments;
}

// With -1, a shortcut to the script host whose arguments begin with //e:vbscript gives its script.
// With 0, or with other arguments, it gives the host itself. A file that is not a shortcut gives
// an empty string.
TEST(GetShortcutTarget, ScriptHostShortcutsGiveTheirScriptWhenAsked)
{
    SandboxDrive drive;
    const auto write = [&](const std::string& name, const std::string& arguments) {
        ovtest::ShellLinkSpec fields;
        fields.infoBase = "C:\\Windows\\wscript.exe";
        fields.arguments = arguments;
        drive.folder().write("Links/" + name, ovtest::buildShellLink(fields));
        return SandboxDrive::win("Links\\" + name);
    };
    const std::string script = write("script.lnk", "//e:vbscript s.vbs");
    const std::string plain = write("plain.lnk", "/b s.vbs");
    drive.folder().write("Links/junk.lnk", std::string("not a shortcut"));

    EXPECT_EQ(basLain::GetShortcutTarget(script, -1), "C:\\Links\\s.vbs");
    EXPECT_EQ(basLain::GetShortcutTarget(script, 0), "C:\\Windows\\wscript.exe");
    EXPECT_EQ(basLain::GetShortcutTarget(plain, -1), "C:\\Windows\\wscript.exe");
    EXPECT_EQ(basLain::GetShortcutTarget(SandboxDrive::win("Links\\junk.lnk"), -1), "");
}

} // namespace
