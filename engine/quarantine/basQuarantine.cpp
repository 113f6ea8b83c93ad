// Quarantine store: writing, listing and restoring ".Ovqr" files.
#include "engine/quarantine/basQuarantine.h"

#include "engine/quarantine/PieceReader.h"
#include "engine/quarantine/QuarantineFormat.h"
#include "engine/signatures/HuffmanCodec.h"
#include "platform/Accounts.h"
#include "platform/Drives.h"
#include "platform/EventPump.h"
#include "platform/FolderHandle.h"
#include "platform/JudgedEntry.h"
#include "platform/PathMapping.h"
#include "platform/PathSplit.h"
#include "platform/ScopedDescriptor.h"
#include "platform/StagedFile.h"

#include <algorithm>
#include <filesystem>
#include <span>

namespace basQuarantine {

namespace {

    using QuarantineFormat::Bytes;

    // A name that is taken is drawn again; this many taken names in a row mean something
    // else is wrong with the folder.
    constexpr int NameTries = 100;
    constexpr std::size_t RandomPartLength = 8;
    constexpr const char* Damaged = "the quarantine file is damaged";

    // A file held open is read through its descriptor's own entry in /proc: the file that
    // was opened, never what a name leads to later.
    std::string pathOf(const platform::ScopedDescriptor& file) { return "/proc/self/fd/" + std::to_string(file.get()); }

    struct StoredFile {
        platform::ScopedDescriptor file;
        std::string refusal; // why it is not read, when it is not open
    };

    // A quarantine file of the folder, open for reading when only this user can have
    // written it. Another user who once could reach into the folder may have left a record
    // there naming any file of this user's, or linked in a file of the user's that they can
    // still write through a name elsewhere; such a file is read for nothing it records.
    StoredFile openStored(const QuarantineFolder& folder, const std::string& name)
    {
        platform::ScopedDescriptor file(folder.handle().openFile(name));
        if (!file)
            return { {}, "the quarantine file could not be opened" };
        if (!platform::OwnedByThisUser(file.get()))
            return { {}, "the quarantine file belongs to another user" };
        if (platform::WritableByOthers(file.get()))
            return { {}, "other users can write to the quarantine file" };
        if (platform::HasOtherLinks(file.get()))
            return { {}, "the quarantine file has more than one link" };
        return { std::move(file), {} };
    }

    // The first `limit` bytes of an open file, or fewer when it is shorter.
    std::optional<Bytes> readHead(const platform::ScopedDescriptor& file, std::size_t limit)
    {
        PieceReader reader(pathOf(file));
        Bytes head;
        if (!reader.opened() || !reader.size())
            return std::nullopt;
        if (!reader.nextExactly(std::min<std::size_t>(limit, static_cast<std::size_t>(*reader.size())), head))
            return std::nullopt;
        return head;
    }

    struct StoredPieces {
        bool whole = false; // every piece went to the taker, and they were all there are
        std::string reason; // why not, unless the taker stopped
    };

    // Hands the content a quarantine file of the folder stores to `take`, piece by piece,
    // as it is unpacked; `take` returns false to stop. Memory stays at a few pieces.
    template <typename Take>
    StoredPieces forEachStoredPiece(const QuarantineFolder& folder, const std::string& name, Take take)
    {
        const auto units = QuarantineFormat::PathUnitsOfName(name);
        if (!units)
            return { false, "its name does not begin with the length of its path" };
        const auto stored = openStored(folder, name);
        if (!stored.file)
            return { false, stored.refusal };
        PieceReader file(pathOf(stored.file));
        if (!file.opened())
            return { false, "the quarantine file could not be opened" };
        Bytes piece;
        if (!file.nextExactly(2 * *units, piece) || !QuarantineFormat::ReadPath(piece, *units))
            return { false, Damaged };
        HuffmanCodec::StreamUnpacker unpacker;
        Bytes container;
        Bytes content;
        bool halfUnit = false;
        while (true) {
            if (!file.next(piece))
                return { false, "the quarantine file could not be read" };
            if (piece.empty())
                break;
            // Pieces after the path are of whole units but for the last.
            halfUnit = piece.size() % 2 != 0;
            container.clear();
            if (!QuarantineFormat::AppendContainer(piece, container))
                return { false, Damaged };
            content.clear();
            unpacker.feed(container, content);
            if (!content.empty() && !take(std::span<const std::uint8_t>(content)))
                return {};
        }
        content.clear();
        const auto status = unpacker.finish(content);
        if (halfUnit
            || (status != HuffmanCodec::UnpackStatus::Decoded && status != HuffmanCodec::UnpackStatus::Stored
                && status != HuffmanCodec::UnpackStatus::NotAContainer))
            return { false, Damaged };
        if (!content.empty() && !take(std::span<const std::uint8_t>(content)))
            return {};
        return { true, {} };
    }

    // True when the file at `path` holds exactly what the quarantine file stores.
    bool holdsTheStoredContent(const std::string& path, const QuarantineFolder& folder, const std::string& name)
    {
        PieceReader file(path);
        Bytes read;
        const auto stored = forEachStoredPiece(folder, name, [&](std::span<const std::uint8_t> content) {
            return file.nextExactly(content.size(), read) && std::equal(read.begin(), read.end(), content.begin());
        });
        return stored.whole && file.next(read) && read.empty();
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

    struct NameInFolder {
        std::optional<std::string> name;
        std::string refusal;
    };

    // The name in the quarantine folder of a file named as the listing names it; a file
    // named anywhere else is refused.
    NameInFolder nameInFolder(const QuarantineFolder& folder, const std::string& quarantineFile)
    {
        if (!folder.ok())
            return { std::nullopt, folder.refusal() };
        const auto path = realPathOf(quarantineFile);
        const std::string name = path ? QuarantineFormat::NameOf(*path) : std::string();
        if (!path || *path != joined(folder.realPath(), name))
            return { std::nullopt, "it is not a file of the quarantine folder " + folder.realPath() };
        return { name, {} };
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

QuarantineResult QuarantineFile(const QuarantineFolder& folder, const platform::JudgedFile& judged,
    basRandomNum::Generator& random, const StepHook& afterStep)
{
    using Outcome = QuarantineResult::Outcome;
    QuarantineResult result;
    if (!folder.ok()) {
        result.reason = folder.refusal();
        return result;
    }
    platform::JudgedEntry entry(judged);
    // A read that breaks off or runs past the size the file had when opened, or a copy that
    // does not read back as the file: written to meanwhile, it is no longer the file that
    // was judged, and that is what went wrong.
    const auto failedUnlessChanged = [&](const char* otherwise) {
        if (entry.check() == platform::JudgedEntry::State::Changed) {
            result.outcome = Outcome::SourceChanged;
            result.reason = "it changed while it was quarantined";
        } else {
            result.reason = otherwise;
        }
        return result;
    };
    auto state = platform::JudgedEntry::State::Same;
    const platform::ScopedDescriptor descriptor(entry.openForRead(state));
    if (!descriptor) {
        if (state == platform::JudgedEntry::State::Changed) {
            result.outcome = Outcome::SourceChanged;
            result.reason = "it changed since it was scanned";
        } else {
            result.reason = state == platform::JudgedEntry::State::Gone
                ? "it is gone"
                : "it could not be opened: " + entry.error().message();
        }
        return result;
    }
    // Every read goes through the descriptor: the judged file, never a name.
    const std::string source = pathOf(descriptor);
    PieceReader reader(source);
    if (!reader.opened()) {
        result.reason = "it could not be opened";
        return result;
    }
    if (!reader.size()) {
        result.reason = "its size could not be read";
        return result;
    }
    if (*reader.size() > MaxSourceBytes) {
        result.reason = "it is larger than " + std::to_string(MaxSourceBytes) + " bytes";
        return result;
    }
    // Every pass reads the whole file, as large as it was when it was opened.
    Bytes piece;
    const auto eachPiece = [&](auto&& use) {
        reader.rewind();
        std::int64_t total = 0;
        while (reader.next(piece)) {
            if (piece.empty())
                return total == *reader.size();
            total += static_cast<std::int64_t>(piece.size());
            use(piece);
        }
        return false;
    };
    HuffmanCodec::StreamPacker packer;
    if (!eachPiece([&](const Bytes& bytes) { packer.count(bytes); }))
        return failedUnlessChanged("it could not be read");
    const auto formerPath = realPathOf(judged.path);
    if (!formerPath) {
        result.reason = "it is not on a drive of this computer";
        return result;
    }
    const auto encodedHead = QuarantineFormat::Encode(*formerPath, packer.head());
    if (!encodedHead) {
        result.reason = "its path cannot be stored";
        return result;
    }

    platform::StagedFile staged(folder.handle(), platform::StagedFile::Access::OwnerOnly);
    if (!staged.write(*encodedHead)) {
        result.reason = failureOf(staged, "the quarantine file could not be written");
        return result;
    }
    Bytes container;
    Bytes units;
    const auto writePayload = [&] {
        units.clear();
        QuarantineFormat::AppendPayload(container, units);
        container.clear();
        // A failed write stays in the staged file's error, which ok() below reports.
        (void)staged.write(units);
    };
    const bool readWhole = eachPiece([&](const Bytes& bytes) {
        packer.code(bytes, container);
        writePayload();
    });
    packer.finish(container);
    writePayload();
    if (!staged.ok() || !staged.sync()) {
        result.reason = failureOf(staged, "the quarantine file could not be written");
        return result;
    }
    if (!readWhole)
        return failedUnlessChanged("it could not be read");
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
    result.quarantinePath = joined(folder.realPath(), name);
    step(afterStep);
    if (const std::error_code unsynced = platform::SyncFolder(folder.handle())) {
        // A copy that a power loss may take back is no copy to delete the file for.
        folder.handle().removeFile(name);
        result.quarantinePath.clear();
        result.reason = "the quarantine folder could not be flushed to the disk: " + unsynced.message();
        return result;
    }
    step(afterStep);

    if (!holdsTheStoredContent(source, folder, name)) {
        folder.handle().removeFile(name);
        result.quarantinePath.clear();
        return failedUnlessChanged("the quarantine file did not read back as the file");
    }
    step(afterStep);
    switch (entry.remove()) {
    case platform::JudgedEntry::Removal::Removed:
        step(afterStep);
        result.outcome = Outcome::Moved;
        result.otherNames = entry.otherNames();
        break;
    case platform::JudgedEntry::Removal::Changed:
        // Its quarantine file holds what it was, not what it is: the file stays as it is.
        folder.handle().removeFile(name);
        result.quarantinePath.clear();
        result.outcome = Outcome::SourceChanged;
        result.reason = "it changed while it was quarantined";
        break;
    case platform::JudgedEntry::Removal::Failed:
        result.outcome = Outcome::SourceKept;
        result.reason = "it could not be deleted: " + entry.error().message();
        break;
    }
    return result;
}

std::vector<Entry> ListQuarantine(const QuarantineFolder& folder)
{
    std::vector<Entry> entries;
    const auto files = folder.ok() ? folder.handle().fileNames() : std::nullopt;
    if (!files)
        return entries;
    std::vector<std::string> names;
    for (const auto& name : *files) {
        if (!name.starts_with(platform::StagedFile::TempPrefix)
            && (QuarantineFormat::PathUnitsOfName(name) || name.ends_with(QuarantineFormat::Extension)))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        platform::PumpEvents();
        const auto path = joined(folder.realPath(), name);
        const auto units = QuarantineFormat::PathUnitsOfName(name);
        const auto stored = openStored(folder, name);
        const auto head = units && stored.file ? readHead(stored.file, 2 * *units) : std::nullopt;
        const auto former = head ? QuarantineFormat::ReadPath(*head, *units) : std::nullopt;
        if (former)
            entries.push_back({ QuarantineFormat::NameOf(*former), *former, path, {} });
        else
            entries.push_back({ name, {}, path, stored.file ? "its former path could not be read" : stored.refusal });
    }
    return entries;
}

std::optional<Destination> FormerPlaceOf(const std::string& formerPath)
{
    const auto split = platform::SplitAtLastSeparator(formerPath,
        platform::IsRealPath(formerPath) ? platform::PathSeparators::Slash : platform::PathSeparators::Backslash,
        platform::PathRoot::Kept);
    if (!split || split->name.empty())
        return std::nullopt;
    return Destination { std::string(split->folder), std::string(split->name) };
}

RestoreResult RestoreQuarantined(const QuarantineFolder& quarantine, const std::string& quarantineFile,
    const Destination& destination, bool replaceExisting, const StepHook& afterStep)
{
    using Outcome = RestoreResult::Outcome;
    RestoreResult result;
    const auto inFolder = nameInFolder(quarantine, quarantineFile);
    if (!inFolder.name) {
        result.reason = inFolder.refusal;
        return result;
    }
    const std::string& storedName = *inFolder.name;
    if (const auto stored = openStored(quarantine, storedName); !stored.file) {
        result.reason = stored.refusal;
        return result;
    }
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
    if (!QuarantineFormat::PathUnitsOfName(storedName)) {
        result.reason = "its name does not begin with the length of its path";
        return result;
    }
    if (!replaceExisting && folder.entryKind(name) != platform::EntryKind::None) {
        result.outcome = Outcome::DestinationExists;
        result.reason = "a file of that name is there";
        return result;
    }

    platform::StagedFile staged(folder, platform::StagedFile::Access::Default);
    const auto stored = forEachStoredPiece(
        quarantine, storedName, [&](std::span<const std::uint8_t> content) { return staged.write(content); });
    if (!staged.ok() || (stored.whole && !staged.sync())) {
        result.reason = failureOf(staged, "the file could not be written");
        return result;
    }
    if (!stored.whole) {
        result.reason = stored.reason;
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
    if (const std::error_code unsynced = platform::SyncFolder(folder)) {
        result.reason = "the restored file could not be flushed to the disk: " + unsynced.message()
            + "; the quarantine file is kept";
        return result;
    }
    step(afterStep);
    if (!holdsTheStoredContent(result.destination, quarantine, storedName)) {
        result.reason = "the restored file did not read back as stored; the quarantine file is kept";
        return result;
    }
    step(afterStep);
    if (!quarantine.handle().removeFile(storedName)) {
        result.outcome = Outcome::QuarantineKept;
        result.reason = "the quarantine file could not be deleted";
        return result;
    }
    step(afterStep);
    result.outcome = Outcome::Restored;
    return result;
}

std::string DeleteQuarantined(const QuarantineFolder& folder, const std::string& quarantineFile)
{
    const auto inFolder = nameInFolder(folder, quarantineFile);
    if (!inFolder.name)
        return inFolder.refusal;
    if (!folder.handle().removeFile(*inFolder.name))
        return "it could not be deleted";
    return {};
}

std::optional<std::string> ChosenFolder(const std::string& folder)
{
    const auto linux = platform::LinuxPathOf(folder);
    std::error_code error;
    const auto resolved = linux ? std::filesystem::canonical(*linux, error) : std::filesystem::path();
    if (!linux || error || !std::filesystem::is_directory(resolved, error))
        return std::nullopt;
    return resolved.string();
}

} // namespace basQuarantine
