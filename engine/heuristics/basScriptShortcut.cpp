// Shortcut check: target and arguments read from the shortcut file itself.
#include "engine/heuristics/basScriptShortcut.h"

#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "platform/bytes/AsciiCase.h"
#include "platform/shelllink/ShellLink.h"

namespace basScript {

std::int16_t CheckShortcut(std::int32_t handle)
{
    const std::string content = basFile::ReadHandleAsText(handle);
    // A file the reader cannot take as a shortcut has no target and no arguments.
    const platform::ShellLink link = platform::ParseShellLink(content).value_or(platform::ShellLink {});
    const std::string target = AsciiCase::Upper(link.TargetPath);

    if (target.empty() && content.find("\xEA\x3A\x69") != std::string::npos)
        return OvTrue;
    if (basFile::PathExists(target) == OvFalse
        && (target.ends_with(".SCR") || target.ends_with(".VBS") || target.ends_with(".DB")))
        return OvTrue;
    if (AsciiCase::Upper(link.Arguments).starts_with("//E:VBSCRIPT"))
        return OvTrue;
    return OvFalse;
}

} // namespace basScript
