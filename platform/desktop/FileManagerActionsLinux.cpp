// The action files of each file manager, in the user's XDG folders.
#include "platform/desktop/FileManagerActions.h"

#include "platform/XdgFolders.h"
#include "platform/desktop/DesktopEntryText.h"
#include "platform/desktop/OwnedFile.h"
#include "platform/desktop/ThunarActions.h"

#include <algorithm>

namespace platform {

namespace {

    using std::filesystem::perms;
    constexpr perms Readable = perms::owner_read | perms::owner_write | perms::group_read | perms::others_read;
    // Scripts and Dolphin's service menus run only with their executable bit.
    constexpr perms Executable = Readable | perms::owner_exec | perms::group_exec | perms::others_exec;

    const std::string Marker(OwnedFile::Marker);

    // Dolphin: a service menu; %F hands over every chosen path.
    std::string dolphinServiceMenu(const FileManagerAction& action)
    {
        const std::string label = DesktopEntryText::EscapeValue(action.label);
        const std::string exec = DesktopEntryText::ExecLine(action.launcher.string(), { "%F" });
        return "[Desktop Entry]\n"
               "Type=Application\n"
               "Name="
            + label
            + "\n"
              "NoDisplay=true\n"
              "MimeType=application/octet-stream;inode/directory;\n"
              "Actions=scan;\n"
              "Exec="
            + exec + "\nTryExec=" + DesktopEntryText::EscapeValue(action.launcher.string())
            + "\n"
              "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
              "X-KDE-Priority=TopLevel\n"
            + Marker
            + "\n"
              "\n"
              "[Desktop Action scan]\n"
              "Name="
            + label + "\nExec=" + exec + "\n";
    }

    // Nautilus and Caja: a script named as the menu item; the chosen items come as its
    // arguments, relative to the folder it runs in.
    std::string script(const FileManagerAction& action)
    {
        return "#!/bin/sh\n"
               "# "
            + Marker
            + "\n"
              "exec "
            + DesktopEntryText::ShellWord(action.launcher.string()) + " \"$@\"\n";
    }

    // Nemo puts the chosen items' URIs in double quotes into the command line and parses
    // it without a shell; it knows no "%%", so a '%' of the launcher's path ends its
    // quoted part before the letter that follows could be read as a code.
    std::string nemoAction(const FileManagerAction& action)
    {
        std::string launcher = "\"";
        for (char c : action.launcher.string()) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                launcher += '\\';
            launcher += c;
            if (c == '%')
                launcher += "\"\"";
        }
        launcher += '"';
        return "[Nemo Action]\n"
               "Name="
            + DesktopEntryText::EscapeValue(action.label) + "\nExec=" + DesktopEntryText::EscapeValue(launcher + " %U")
            + "\n"
              "Selection=NotNone\n"
              "Extensions=any;\n"
              "Quote=double\n"
            + Marker + "\n";
    }

    // PCManFM: a file-manager action; %F gives each path quoted for its command-line parser.
    std::string pcmanfmAction(const FileManagerAction& action)
    {
        const std::string launcher
            = DesktopEntryText::PercentDoubled(DesktopEntryText::ShellWord(action.launcher.string()));
        return "[Desktop Entry]\n"
               "Type=Action\n"
               "Name="
            + DesktopEntryText::EscapeValue(action.label)
            + "\n"
              "Profiles=scan;\n"
            + Marker
            + "\n"
              "\n"
              "[X-Action-Profile scan]\n"
              "Exec="
            + DesktopEntryText::EscapeValue(launcher + " %F")
            + "\n"
              "MimeTypes=all/all;\n";
    }

}

std::optional<std::vector<ActionFile>> ActionFiles(const FileManagerAction& action)
{
    // A label with a '/' would put the scripts somewhere else; a control character cannot
    // stand in Thunar's XML list, and a path without it would name another program.
    const auto hasControl = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    };
    if (!DesktopEntryText::IsUtf8(action.launcher.string()) || !DesktopEntryText::IsUtf8(action.label)
        || action.label.find('/') != std::string::npos || hasControl(action.launcher.string())
        || hasControl(action.label))
        return std::nullopt;
    const auto data = XdgDataHome();
    const auto config = XdgConfigHome();
    return std::vector<ActionFile> {
        { data / "kio" / "servicemenus" / (action.id + ".desktop"), dolphinServiceMenu(action), Executable },
        { data / "nautilus" / "scripts" / action.label, script(action), Executable },
        { config / "caja" / "scripts" / action.label, script(action), Executable },
        { data / "nemo" / "actions" / (action.id + ".nemo_action"), nemoAction(action), Readable },
        { data / "file-manager" / "actions" / (action.id + ".desktop"), pcmanfmAction(action), Readable },
    };
}

bool InstallFileManagerActions(const FileManagerAction& action)
{
    const auto files = ActionFiles(action);
    if (!files)
        return false;
    bool written = true;
    for (const auto& file : *files)
        written = OwnedFile::Write(file.path, file.text, file.mode) && written;
    return ThunarActions::Install(action) && written;
}

bool RemoveFileManagerActions(const FileManagerAction& action)
{
    bool removed = true;
    if (const auto files = ActionFiles(action)) {
        for (const auto& file : *files)
            removed = OwnedFile::Remove(file.path) && removed;
    }
    return ThunarActions::Remove(action.id) && removed;
}

} // namespace platform
