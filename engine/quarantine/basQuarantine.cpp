// Quarantine store: writing, listing and restoring ".Ovqr" files.
#include "engine/quarantine/basQuarantine.h"

#include "engine/files/basFile.h"
#include "engine/flags/OvFlags.h"
#include "engine/quarantine/QuarantineFormat.h"
#include "engine/signatures/HuffmanCodec.h"
#include "platform/Drives.h"
#include "platform/EventPump.h"
#include "platform/FileHandles.h"
#include "platform/FileSystem.h"
#include "platform/FolderHandle.h"
#include "platform/PathMapping.h"
#include "platform/StagedFile.h"

#include <algorithm>

namespace basQuarantine {

namespace {

    using QuarantineFormat::Bytes;

    // A name that is taken is drawn again; this many taken names in a row mean something
    // else is wrong with the folder.
    constexpr int NameTries = 100;
    constexpr std::size_t RandomPartLength = 8;
    // The container of an incompressible source is a little longer than the source.
    constexpr std::int64_t MaxQuarantineFileBytes
        = 2 * (MaxSourceBytes + 65536) + 2 * static_cast<std::int64_t>(QuarantineFormat::MaxPathUnits);

    struct ReadOutcome {
        std::optional<Bytes> bytes;
        std::string reason;
    };

    // The file's first `limit` bytes, or all of it when it is no longer than `limit`
    // and `wholeOnly` is set.
    ReadOutcome readFile(const std::string& path, std::int64_t limit, bool wholeOnly)
    {
        using namespace platform;
        const std::int32_t handle
            = OpenFileHandle(path, AccessRead, FileDisposition::OpenExisting, ShareRead | ShareWrite | ShareDelete);
        if (handle == 0)
            return { std::nullopt, "it could not be opened" };
        ReadOutcome outcome;
        const auto size = FileHandleSize(handle);
        if (!size) {
            outcome.reason = "its size could not be read";
        } else if (wholeOnly && *size > limit) {
            outcome.reason = "it is larger than " + std::to_string(limit) + " bytes";
        } else {
            Bytes bytes(static_cast<std::size_t>(std::min(*size, limit)));
            const auto got = ReadFileHandle(handle, 0, bytes);
            if (got && *got == bytes.size())
                outcome.bytes = std::move(bytes);
            else
                outcome.reason = "it could not be read";
        }
        CloseFileHandle(handle);
        return outcome;
    }

    struct StoredFile {
        std::optional<Bytes> content;
        std::string reason;
    };

    StoredFile readStoredFile(const std::string& quarantineFile)
    {
        const auto units = QuarantineFormat::PathUnitsOfName(QuarantineFormat::NameOf(quarantineFile));
        if (!units)
            return { std::nullopt, "its name does not begin with the length of its path" };
        auto read = readFile(quarantineFile, MaxQuarantineFileBytes, true);
        if (!read.bytes)
            return { std::nullopt, "the quarantine file: " + read.reason };
        auto decoded = QuarantineFormat::Decode(*read.bytes, *units);
        if (decoded.status != QuarantineFormat::DecodeStatus::Ok)
            return { std::nullopt, "the quarantine file is damaged" };
        auto content = QuarantineFormat::StoredContent(std::move(decoded.container));
        if (!content)
            return { std::nullopt, "the quarantine file is damaged" };
        return { std::move(content), {} };
    }

    bool readsBackAs(const std::string& path, const Bytes& expected)
    {
        const auto read = readFile(path, static_cast<std::int64_t>(expected.size()) + 1, true);
        return read.bytes && *read.bytes == expected;
    }

    std::string failureOf(const platform::StagedFile& staged, const std::string& what)
    {
        return what + ": " + staged.error().message();
    }

    void step(const StepHook& afterStep)
    {
        if (afterStep)
            afterStep();
    }

    // The last step of a move, once its copy has read back whole: the original goes.
    template <typename Result>
    Result removeOriginal(Result result, const std::string& original, typename Result::Outcome done,
        typename Result::Outcome kept, const char* keptReason, const StepHook& afterStep)
    {
        step(afterStep);
        if (basFile::ForceDelete(original) != OvTrue) {
            result.outcome = kept;
            result.reason = keptReason;
            return result;
        }
        step(afterStep);
        result.outcome = done;
        return result;
    }

    // The real path of a file named in either form; the last part exactly as written.
    std::optional<std::string> realPathOf(const std::string& path)
    {
        if (platform::IsRealPath(path))
            return path;
        const auto linux = platform::LinuxPathOfExactName(path);
        return linux ? std::optional<std::string>(linux->string()) : std::nullopt;
    }

    bool holdsParentStep(std::string_view path, const char* separators)
    {
        std::size_t start = 0;
        while (start <= path.size()) {
            const auto end = std::min(path.find_first_of(separators, start), path.size());
            if (path.substr(start, end - start) == "..")
                return true;
            start = end + 1;
        }
        return false;
    }

    struct RealFolder {
        std::optional<std::string> path;
        std::string refusal;
    };

    // The folder a restore writes into, as a real path. A Windows-form folder is mapped
    // without the Windows length limit: a record may hold any path its file had.
    RealFolder realFolderOf(const std::string& folder)
    {
        if (platform::IsRealPath(folder)) {
            if (holdsParentStep(folder, "/"))
                return { std::nullopt, "the path holds \"..\"" };
            return { folder, {} };
        }
        if (folder.size() < 3 || folder[1] != ':' || folder[2] != '\\')
            return { std::nullopt, "it is not a full path on a drive of this computer" };
        if (holdsParentStep(folder, "\\/"))
            return { std::nullopt, "the path holds \"..\"" };
        const auto linux = platform::DriveTable::current().toLinux(folder);
        if (!linux)
            return { std::nullopt, "it is not a full path on a drive of this computer" };
        return { linux->string(), {} };
    }

    std::string joined(const std::string& folder, const std::string& name)
    {
        return folder.ends_with('/') ? folder + name : folder + "/" + name;
    }

    // Why the folder may not take the file, or empty when it may.
    std::string refusalOf(const platform::FolderHandle& folder)
    {
        if (!folder.ok()) {
            const auto error = folder.error();
            if (error == std::errc::too_many_symbolic_link_levels)
                return "a link stands in the path of its folder";
            if (error == std::errc::no_such_file_or_directory)
                return "its folder does not exist";
            if (error == std::errc::not_a_directory)
                return "something other than a folder stands in the path of its folder";
            return "its folder could not be opened: " + error.message();
        }
        if (folder.ownedByAnotherUser())
            return "its folder belongs to another user";
        if (folder.writableByOthers())
            return "other users can write to its folder";
        return {};
    }

    std::string refusalOf(platform::EntryKind kind)
    {
        switch (kind) {
        case platform::EntryKind::None:
        case platform::EntryKind::File:
            return {};
        case platform::EntryKind::Link:
            return "a link stands at the destination";
        case platform::EntryKind::Folder:
            return "a folder stands at the destination";
        case platform::EntryKind::Other:
            break;
        }
        return "something other than a file stands at the destination";
    }

} // namespace

QuarantineResult QuarantineFile(
    const std::string& folder, const std::string& source, basRandomNum::Generator& random, const StepHook& afterStep)
{
    using Outcome = QuarantineResult::Outcome;
    QuarantineResult result;
    const auto read = readFile(source, MaxSourceBytes, true);
    if (!read.bytes) {
        result.reason = read.reason;
        return result;
    }
    const auto formerPath = realPathOf(source);
    if (!formerPath) {
        result.reason = "it is not on a drive of this computer";
        return result;
    }
    const auto encoded = QuarantineFormat::Encode(*formerPath, HuffmanCodec::pack(*read.bytes));
    if (!encoded) {
        result.reason = "its path cannot be stored";
        return result;
    }

    platform::StagedFile staged(folder, platform::StagedFile::Access::OwnerOnly);
    if (!staged.write(*encoded) || !staged.sync()) {
        result.reason = failureOf(staged, "the quarantine file could not be written");
        return result;
    }
    step(afterStep);
    std::string name;
    auto placed = platform::StagedFile::Placed::Exists;
    for (int attempt = 0; attempt < NameTries && placed == platform::StagedFile::Placed::Exists; ++attempt) {
        const auto candidate
            = QuarantineFormat::FileName(*formerPath, basRandomNum::RandomString(random, RandomPartLength));
        if (!candidate) {
            result.reason = "its path cannot be stored";
            return result;
        }
        name = *candidate;
        placed = staged.placeNew(name);
    }
    if (placed != platform::StagedFile::Placed::Done) {
        result.reason = placed == platform::StagedFile::Placed::Exists
            ? "no free name was found in the quarantine folder"
            : failureOf(staged, "the quarantine file could not be named");
        return result;
    }
    result.quarantinePath = joined(platform::LinuxPathOf(folder).value_or(folder).string(), name);
    step(afterStep);
    platform::SyncFolder(folder);
    step(afterStep);

    const auto stored = readStoredFile(result.quarantinePath);
    if (!stored.content || *stored.content != *read.bytes) {
        basFile::ForceDelete(result.quarantinePath);
        result.quarantinePath.clear();
        result.reason = "the quarantine file did not read back as the file";
        return result;
    }
    return removeOriginal(
        std::move(result), source, Outcome::Moved, Outcome::SourceKept, "it could not be deleted", afterStep);
}

std::vector<Entry> ListQuarantine(const std::string& folder)
{
    const auto listing = platform::ListFolder(folder);
    std::vector<std::string> names;
    for (const auto& entry : listing.entries) {
        if (!entry.isFolder && !entry.name.starts_with(platform::StagedFile::TempPrefix)
            && (QuarantineFormat::PathUnitsOfName(entry.name) || entry.name.ends_with(QuarantineFormat::Extension)))
            names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    std::vector<Entry> entries;
    for (const auto& name : names) {
        platform::PumpEvents();
        const auto path = listing.realFolder + name;
        const auto units = QuarantineFormat::PathUnitsOfName(name);
        const auto head = units ? readFile(path, 2 * static_cast<std::int64_t>(*units), false) : ReadOutcome {};
        const auto former = head.bytes ? QuarantineFormat::ReadPath(*head.bytes, *units) : std::nullopt;
        if (former)
            entries.push_back({ QuarantineFormat::NameOf(*former), *former, path });
        else
            entries.push_back({ name, {}, path });
    }
    return entries;
}

std::optional<Destination> FormerPlaceOf(const std::string& formerPath)
{
    const bool real = platform::IsRealPath(formerPath);
    const auto separator = formerPath.rfind(real ? '/' : '\\');
    if (separator == std::string::npos || separator + 1 == formerPath.size())
        return std::nullopt;
    // A root ("/", "C:\\") keeps its separator.
    const auto folderEnd = separator == (real ? 0u : 2u) ? separator + 1 : separator;
    return Destination { formerPath.substr(0, folderEnd), formerPath.substr(separator + 1) };
}

RestoreResult RestoreQuarantined(const std::string& quarantineFile, const Destination& destination,
    bool replaceExisting, const StepHook& afterStep)
{
    using Outcome = RestoreResult::Outcome;
    RestoreResult result;
    const auto folderPath = realFolderOf(destination.folder);
    if (!folderPath.path) {
        result.reason = folderPath.refusal;
        return result;
    }
    const std::string& name = destination.name;
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        result.reason = "it is not a file name";
        return result;
    }
    result.destination = joined(*folderPath.path, name);
    const platform::FolderHandle folder(*folderPath.path);
    result.reason = refusalOf(folder);
    if (result.reason.empty())
        result.reason = refusalOf(folder.entryKind(name));
    if (!result.reason.empty())
        return result;
    const auto stored = readStoredFile(quarantineFile);
    if (!stored.content) {
        result.reason = stored.reason;
        return result;
    }
    if (!replaceExisting && folder.entryKind(name) != platform::EntryKind::None) {
        result.outcome = Outcome::DestinationExists;
        result.reason = "a file of that name is there";
        return result;
    }

    platform::StagedFile staged(folder, platform::StagedFile::Access::Default);
    if (!staged.write(*stored.content) || !staged.sync()) {
        result.reason = failureOf(staged, "the file could not be written");
        return result;
    }
    step(afterStep);
    const auto placed = staged.placeNamed(name, replaceExisting);
    if (placed != platform::StagedFile::Placed::Done) {
        result.outcome = placed == platform::StagedFile::Placed::Exists ? Outcome::DestinationExists : Outcome::Failed;
        result.reason = placed == platform::StagedFile::Placed::Exists
            ? "a file of that name is there"
            : failureOf(staged, "the file could not be put in place");
        return result;
    }
    step(afterStep);
    folder.sync();
    step(afterStep);
    if (!readsBackAs(result.destination, *stored.content)) {
        result.reason = "the restored file did not read back as stored; the quarantine file is kept";
        return result;
    }
    return removeOriginal(std::move(result), quarantineFile, Outcome::Restored, Outcome::QuarantineKept,
        "the quarantine file could not be deleted", afterStep);
}

} // namespace basQuarantine
