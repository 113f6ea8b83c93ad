// File verdict: decides whether one file is a detection and adds its row to a result list.
#include "engine/verdict/basEqualizer.h"

#include "engine/checksums/basChecksum.h"
#include "engine/files/CaughtFailure.h"
#include "engine/files/WorkingFileError.h"
#include "engine/files/basFile.h"
#include "engine/heuristics/basMalwareGen.h"
#include "engine/heuristics/basScript.h"
#include "engine/heuristics/basScriptShortcut.h"
#include "engine/icons/basIcon.h"
#include "engine/pe/HandleImageBytes.h"
#include "engine/pe/basPEx.h"
#include "engine/pe/basVirus.h"
#include "platform/Drives.h"
#include "platform/FileHandles.h"
#include "platform/JudgedFile.h"
#include "platform/PathMapping.h"
#include "platform/bytes/AsciiCase.h"

#include <algorithm>
#include <charconv>

namespace basEqualizer {

namespace {

    // Where the two verdicts differ.
    struct VerdictKind {
        ResultList list;
        bool lowerCasePath;
        std::int32_t minimumHeaderOffset;
        bool allHeuristics;
    };

    constexpr VerdictKind OnDemand { ResultList::ScanResults, true, 64, true };
    constexpr VerdictKind Realtime { ResultList::Protection, false, 65, false };

    constexpr std::string_view ProtectedMark = "PW:";

    bool isAllZeros(const std::string& checksum)
    {
        return std::all_of(checksum.begin(), checksum.end(), [](char c) { return c == '0'; });
    }

    bool endsWithLnk(const std::string& path)
    {
        return path.size() >= 4 && AsciiCase::Upper(path.substr(path.size() - 4)) == ".LNK";
    }

    std::string imageDetection(EngineState& engine, const VerdictKind& kind, const ImageBytes& file)
    {
        const std::int32_t offset = basPEx::GetPEHeaderOffset(engine.pe, file);
        if (offset < kind.minimumHeaderOffset)
            return {};
        std::string name = basVirus::CheckPEFile(engine.pe, file, 40, offset);
        if (name.starts_with(ProtectedMark))
            name.erase(0, ProtectedMark.size());
        return name;
    }

    std::string heuristicDetection(
        EngineState& engine, const VerdictKind& kind, const std::string& path, std::int32_t handle, std::int32_t size)
    {
        const std::int16_t image = engine.pe.IsExecutableImage;
        if (basScript::CheckScript(engine.script, image, path, handle, size) == OvTrue)
            return engine.script.ScriptVerdict;
        if (basIcon::CheckIcon(engine.icons, image, path, handle, engine.iconBox) == OvTrue)
            return "Icon Suspect";
        if (basScript::CheckHtml(engine.script, image, path, handle, size) == OvTrue)
            return "Infected HTML";
        if (!kind.allHeuristics)
            return {};
        if (basScript::CheckAutorunInf(image, path, handle, size) == OvTrue)
            return "Malware Autorun";
        if (std::string generic = basMalwareGen::CheckGeneric(path, handle, size); !generic.empty())
            return generic;
        if (endsWithLnk(path) && basScript::CheckShortcut(handle) == OvTrue)
            return "Malware Shorcut";
        return {};
    }

    std::string checksumDetection(const SignatureList& signatures, FileCheckState& work, const std::string& path)
    {
        work.checksum = basChecksum::SampleChecksum(path, work.handle);
        if (isAllZeros(work.checksum))
            work.checksum = basChecksum::PowerChecksum(path, work.handle);
        return std::string(signatures.nameOf(work.checksum));
    }

    std::string judge(EngineState& engine, ScanWindow& window, const VerdictKind& kind, FileCheckState& work,
        const ImageBytes& file, const std::string& path)
    {
        const std::int32_t size = basFile::GetHandleFileSize(work.handle);
        work.size = std::to_string(size);
        if (window.settingChecked(Switch::SizeFilter) && size > SizeFilterLimit)
            return {};
        if (std::string name = imageDetection(engine, kind, file); !name.empty())
            return name;
        if (window.settingChecked(Switch::Heuristics)) {
            if (std::string name = heuristicDetection(engine, kind, path, work.handle, size); !name.empty())
                return name;
        }
        return checksumDetection(engine.signatures, work, path);
    }

    // Named only for a detection: asking the kernel for a name costs path lookups that a
    // clean file has no use for. One the kernel has no name for keeps the path it was opened
    // by, and no fix will find it the same.
    platform::JudgedFile judgedFile(
        std::int32_t handle, const std::optional<platform::FileStamp>& stamp, const std::string& realPath)
    {
        const auto fd = platform::FileHandleDescriptor(handle);
        auto judged = fd && stamp ? platform::JudgedFileOfDescriptor(*fd, *stamp) : std::nullopt;
        return judged ? std::move(*judged) : platform::JudgedFile { realPath, {} };
    }

    // A file reached through a link is shown as the file it led to, which the fixes act on.
    std::string shownPath(const std::string& path, const std::string& realPath, const platform::JudgedFile& judged)
    {
        const auto opened = platform::LinuxPathOf(realPath);
        if (!opened || *opened == judged.path)
            return path;
        return platform::DriveTable::current().toWindows(judged.path).value_or(path);
    }

    // A file a listing named and that is gone by its open, or no longer a file, was removed
    // or replaced meanwhile, which is no fault; a file named on its own must be there.
    bool isGone(const platform::WalkedFile& file)
    {
        return file.listed && platform::GoneSinceListed(platform::LastOpenError());
    }

    // The same for a listed file removed after it was opened, before its verdict was
    // reached: it is held open by the check alone, and no fix could ever reach it.
    bool isRemovedSinceOpened(const platform::WalkedFile& file, std::int32_t handle)
    {
        const auto fd = platform::FileHandleDescriptor(handle);
        return file.listed && fd && platform::DescriptorFileRemoved(*fd);
    }

    bool check(EngineState& engine, ScanWindow& window, const VerdictKind& kind, FileCheckState& work,
        const std::string& path, const platform::WalkedFile& walked)
    {
        const std::string& realPath = walked.realPath;
        work.handle = basFile::OpenForRead(walked);
        if (work.handle <= 0) {
            if (!isGone(walked))
                window.reportFileError(realPath, platform::LastOpenError().message());
            return false;
        }
        // The state of the file the check reads, taken as it was opened, before a byte was
        // read: a file written to while it is judged is another file for the fixes.
        const auto stamp = platform::FileHandleStamp(work.handle);
        const HandleImageBytes file(work.handle);
        std::string name;
        bool judged = true;
        try {
            name = judge(engine, window, kind, work, file, path);
        } catch (const WorkingFileError& error) {
            // Not a clean file: one of its checks could not answer.
            window.reportFileError(realPath, error.what());
            judged = false;
        } catch (...) {
            // A check that fails on this file ends its verdict without a row; the walk goes on.
            ReportCaught("checking " + realPath);
            name.clear();
        }
        // The image checks take bytes they could not read for bytes that are not there, as
        // they must; the verdict was then reached without them, and the file is no clean one.
        // A listed file cut or written to while it was read is another file by now, passed
        // over like one removed.
        const std::error_code failure = file.FirstReadFailure();
        const bool changed = walked.listed && failure == platform::ListedEntryError::ChangedWhileRead;
        if (!name.empty() && !changed && !isRemovedSinceOpened(walked, work.handle)) {
            const platform::JudgedFile scanned = judgedFile(work.handle, stamp, realPath);
            const std::string shown = shownPath(path, realPath, scanned);
            window.addDetectionRow(kind.list, name, kind.lowerCasePath ? AsciiCase::Lower(shown) : shown, scanned,
                work.size, FoundStatus, FoundIcon, ScrollThreshold);
        }
        if (failure && !changed)
            window.reportFileError(realPath, failure.message());
        basFile::CloseFileHandle(work.handle);
        return judged && !changed;
    }

} // namespace

bool CheckFile(EngineState& engine, ScanWindow& window, const std::string& path, const platform::WalkedFile& file)
{
    return check(engine, window, OnDemand, engine.onDemandCheck, path, file);
}

bool CheckFile(EngineState& engine, ScanWindow& window, const std::string& path, const std::string& realPath)
{
    return CheckFile(engine, window, path, platform::WalkedFile { realPath });
}

bool CheckFile(EngineState& engine, ScanWindow& window, const std::string& path)
{
    return CheckFile(engine, window, path, path);
}

bool CheckFileRealtime(
    EngineState& engine, ScanWindow& window, const std::string& path, const platform::WalkedFile& file)
{
    return check(engine, window, Realtime, engine.realtimeCheck, path, file);
}

bool CheckFileRealtime(EngineState& engine, ScanWindow& window, const std::string& path, const std::string& realPath)
{
    return CheckFileRealtime(engine, window, path, platform::WalkedFile { realPath });
}

bool CheckFileRealtime(EngineState& engine, ScanWindow& window, const std::string& path)
{
    return CheckFileRealtime(engine, window, path, path);
}

} // namespace basEqualizer
