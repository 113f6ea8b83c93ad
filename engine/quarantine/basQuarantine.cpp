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
        const auto units = QuarantineFormat::PathUnitsOfName(basFile::FileNameOf(quarantineFile));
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

    // The path a record keeps for the restore, in the Windows form the restore takes: a
    // file found by a walk comes with its real path (Drives.h).
    std::string formerPathOf(const std::string& source)
    {
        if (!platform::IsRealPath(source))
            return source;
        return platform::DriveTable::current().toWindows(source).value_or(source);
    }

    // Why a destination is refused, or empty when it may be written.
    std::string refusalOf(const std::string& destination)
    {
        if (destination.size() < 3 || destination[1] != ':' || destination[2] != '\\'
            || !platform::DriveTable::current().toLinux(destination))
            return "it is not a full path on a drive of this computer";
        std::size_t start = 0;
        while (start <= destination.size()) {
            const auto end = std::min(destination.find_first_of("\\/", start), destination.size());
            if (std::string_view(destination).substr(start, end - start) == "..")
                return "the path holds \"..\"";
            start = end + 1;
        }
        switch (platform::EntryKindOf(destination)) {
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
    const std::string formerPath = formerPathOf(source);
    const auto encoded = QuarantineFormat::Encode(formerPath, HuffmanCodec::pack(*read.bytes));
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
            = QuarantineFormat::FileName(formerPath, basRandomNum::RandomString(random, RandomPartLength));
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
    result.quarantinePath = folder + "\\" + name;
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
            && QuarantineFormat::PathUnitsOfName(entry.name))
            names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    std::vector<Entry> entries;
    for (const auto& name : names) {
        platform::PumpEvents();
        const auto path = folder + "\\" + name;
        const auto units = *QuarantineFormat::PathUnitsOfName(name);
        const auto head = readFile(path, 2 * static_cast<std::int64_t>(units), false);
        const auto former = head.bytes ? QuarantineFormat::ReadPath(*head.bytes, units) : std::nullopt;
        if (former)
            entries.push_back({ basFile::FileNameOf(*former), *former, path });
    }
    return entries;
}

RestoreResult RestoreQuarantined(
    const std::string& quarantineFile, const std::string& destination, bool replaceExisting, const StepHook& afterStep)
{
    using Outcome = RestoreResult::Outcome;
    RestoreResult result;
    result.reason = refusalOf(destination);
    if (!result.reason.empty())
        return result;
    const auto stored = readStoredFile(quarantineFile);
    if (!stored.content) {
        result.reason = stored.reason;
        return result;
    }
    if (!replaceExisting && platform::EntryKindOf(destination) != platform::EntryKind::None) {
        result.outcome = Outcome::DestinationExists;
        result.reason = "a file of that name is there";
        return result;
    }

    platform::StagedFile staged(basFile::ParentPathOf(destination), platform::StagedFile::Access::Default);
    if (!staged.write(*stored.content) || !staged.sync()) {
        result.reason = failureOf(staged, "the file could not be written");
        return result;
    }
    step(afterStep);
    const auto placed = staged.placeAt(destination, replaceExisting);
    if (placed != platform::StagedFile::Placed::Done) {
        result.outcome = placed == platform::StagedFile::Placed::Exists ? Outcome::DestinationExists : Outcome::Failed;
        result.reason = placed == platform::StagedFile::Placed::Exists
            ? "a file of that name is there"
            : failureOf(staged, "the file could not be put in place");
        return result;
    }
    step(afterStep);
    platform::SyncFolder(basFile::ParentPathOf(destination));
    step(afterStep);
    if (!readsBackAs(destination, *stored.content)) {
        result.reason = "the restored file did not read back as stored; the quarantine file is kept";
        return result;
    }
    return removeOriginal(std::move(result), quarantineFile, Outcome::Restored, Outcome::QuarantineKept,
        "the quarantine file could not be deleted", afterStep);
}

} // namespace basQuarantine
