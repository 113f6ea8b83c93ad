// XDG autostart entries.
#include "platform/desktop/AutostartEntry.h"

#include "platform/XdgFolders.h"
#include "platform/desktop/DesktopEntryText.h"
#include "platform/desktop/OwnedFile.h"

namespace platform {

// Gives nothing when the program path or the name is not UTF-8 or holds a NUL, since IsUtf8
// rejects both. The argument is quoted by ExecArgument and the program by ExecLine. The marker
// line goes last so that OwnedFile later knows the file as ours.
std::optional<std::string> AutostartEntryText(const AutostartEntry& entry)
{
    const std::string program = entry.program.string();
    if (!DesktopEntryText::IsUtf8(program) || !DesktopEntryText::IsUtf8(entry.name))
        return std::nullopt;
    // No field code: the entry starts the program exactly so, with nothing added.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name="
        + DesktopEntryText::EscapeValue(entry.name) + "\nExec="
        + DesktopEntryText::ExecLine(program, { DesktopEntryText::ExecArgument(entry.argument) }) + "\nTryExec=" + DesktopEntryText::EscapeValue(program)
        + "\n" + std::string(OwnedFile::Marker) + "\n";
}

std::filesystem::path AutostartEntryFile(const std::string& id)
{
    return XdgConfigHome() / "autostart" / (id + ".desktop");
}

bool InstallAutostartEntry(const AutostartEntry& entry)
{
    const auto text = AutostartEntryText(entry);
    using std::filesystem::perms;
    // Write refuses a file at that path that lacks the marker, so a user's own entry under the
    // same id is left alone; the mode is 0644.
    return text && OwnedFile::Write(AutostartEntryFile(entry.id), *text, perms::owner_read | perms::owner_write
            | perms::group_read | perms::others_read);
}

bool RemoveAutostartEntry(const std::string& id) { return OwnedFile::Remove(AutostartEntryFile(id)); }

bool AutostartEntryInstalled(const std::string& id)
{
    // Only a regular file carrying the marker counts, so a user's entry under the same id reads as
    // not installed.
    return OwnedFile::OwnerOf(AutostartEntryFile(id)) == OwnedFile::Owner::Us;
}

} // namespace platform
