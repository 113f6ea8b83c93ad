// Icon check: draws a program's first icon, saves the picture and compares its
// checksum with the table of suspect icons.
#include "engine/icons/basIcon.h"

#include "engine/checksums/basChecksum.h"
#include "engine/files/CaughtFailure.h"
#include "engine/files/basFile.h"
#include "engine/files/WorkingFileError.h"
#include "engine/flags/OvFlags.h"
#include "platform/EventPump.h"
#include "platform/FileHandles.h"
#include "platform/MemoryFile.h"
#include "platform/icons/ShellIcons.h"

#include <algorithm>

namespace basIcon {

namespace {

    constexpr int SmallIcon = 16;
    constexpr int LargeIcon = 32;
    constexpr const char* UnreadableChecksum = "00";

    // Draws the first icon of the program open as the handle (the small one, else the
    // large one), saves the picture as a working file and looks its checksum up.
    std::int16_t checkProgramIcon(IconState& state, std::int32_t handle, platform::IconCanvas& box)
    {
        try {
            platform::PumpEvents();
            box.clear();
            const auto icon = platform::ExtractFirstIcon(handle, { SmallIcon, LargeIcon });
            if (!icon)
                return OvFalse;
            box.drawIcon(*icon, 0, 0);
            // The picture's file lives in memory: a scan needs no writable folder.
            const platform::MemoryFile picture(IconWorkingName);
            if (!picture.ok())
                throw WorkingFileError(IconWorkingName, picture.error());
            if (const std::error_code error = platform::SavePicture(box, picture.path()))
                throw WorkingFileError(picture.name(), error);
            const std::string checksum = FileChecksum(state, picture.path());
            if (checksum == UnreadableChecksum)
                throw WorkingFileError(picture.name(), platform::LastOpenError());
            return IsIconChecksum(state, checksum);
        } catch (const WorkingFileError&) {
            // Not a clean icon: the check could not answer.
            throw;
        } catch (...) {
            // An icon that cannot be judged is simply not a detection.
            ReportCaught("judging a program's icon");
            return OvFalse;
        }
    }

} // namespace

void InitIconChecksums(IconState& state)
{
    state.IconChecksums = { "15A550412FF69A", "12CD58F10C578B", "12C64AA11F31D5", "15A55041309047", "179B281181FE83",
        "179B281181FE83", "18CB20E10D6585", "1166113170EEA5", "1888F08178DF96" };
}

std::int16_t IsIconChecksum(const IconState& state, const std::string& checksum)
{
    return std::ranges::find(state.IconChecksums, checksum) != state.IconChecksums.end() ? OvTrue : OvFalse;
}

std::string FileChecksum(IconState& state, const std::string& path)
{
    if (!state.ChecksumFile)
        state.ChecksumFile = std::make_unique<classFile>();
    const std::int32_t handle = state.ChecksumFile->VbOpenFile(path, 1, 4);
    if (handle <= 0)
        return UnreadableChecksum;
    std::string checksum = basChecksum::PowerChecksum(path, handle);
    state.ChecksumFile->VbCloseFile(handle);
    return checksum;
}

std::int16_t CheckFileIcon(IconState& state, const std::string& path, platform::IconCanvas& box)
{
    const std::int32_t handle = basFile::OpenForRead(path);
    const std::int16_t result = checkProgramIcon(state, handle, box);
    if (handle > 0)
        basFile::CloseFileHandle(handle);
    return result;
}

std::int16_t CheckIcon(IconState& state, std::int16_t isExecutableImage, const std::string&, std::int32_t handle,
    platform::IconCanvas& box)
{
    if (isExecutableImage == OvFalse)
        return OvFalse;
    return checkProgramIcon(state, handle, box);
}

} // namespace basIcon
