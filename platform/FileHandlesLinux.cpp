// Numbered file handles over Linux descriptors, with the sharing rules of Windows kept per process.
#include "platform/FileHandles.h"

#include "platform/Attributes.h"
#include "platform/Drives.h"
#include "platform/PathMapping.h"
#include "platform/PreparedFile.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

    // A scan reads a few small ranges near the start of each file through a handle that
    // only reads. Such a handle keeps the size it had when opened and the file's first
    // bytes (PreparedFile.h), so the checks of one file cost a read or two instead of one
    // system call per range.
    struct OpenFile {
        int fd;
        dev_t device;
        ino_t inode;
        unsigned access;
        unsigned share;
        std::int64_t sizeAtOpen;
        FileStamp stampAtOpen;
        FileHead head;

        bool readsOnly() const { return !(access & AccessWrite); }
    };

    struct HandleTable {
        // Few files are open at once: a short list searched in order costs less than a tree.
        std::vector<std::pair<std::int32_t, OpenFile>> files;
        std::int32_t next = 4;
        // The head buffer of the last closed handle, for the next one: a scan opens one
        // file after another.
        std::unique_ptr<std::uint8_t[]> spareHead;

        // Handles step by 4 like the system's; after wrapping, numbers still open are skipped.
        std::int32_t allocate()
        {
            while (find(next) || next <= 0)
                next = (next > std::numeric_limits<std::int32_t>::max() - 4) ? 4 : next + 4;
            const auto handle = next;
            next = (next > std::numeric_limits<std::int32_t>::max() - 4) ? 4 : next + 4;
            return handle;
        }

        std::vector<std::pair<std::int32_t, OpenFile>>::iterator position(std::int32_t handle)
        {
            return std::find_if(
                files.begin(), files.end(), [handle](const auto& file) { return file.first == handle; });
        }

        OpenFile* find(std::int32_t handle)
        {
            const auto it = position(handle);
            return it == files.end() ? nullptr : &it->second;
        }

        bool conflicts(dev_t device, ino_t inode, unsigned access, unsigned share) const
        {
            for (const auto& [handle, open] : files) {
                if (open.device != device || open.inode != inode)
                    continue;
                const bool theyDeny = ((access & AccessRead) && !(open.share & ShareRead))
                    || ((access & AccessWrite) && !(open.share & ShareWrite));
                const bool weDeny = ((open.access & AccessRead) && !(share & ShareRead))
                    || ((open.access & AccessWrite) && !(share & ShareWrite));
                if (theyDeny || weDeny)
                    return true;
            }
            return false;
        }
    };

    // Built before any code runs, so asking for it costs no guard check: a scan asks
    // several times for every file.
    constinit HandleTable handles;

    HandleTable& table() { return handles; }

    int openFlags(unsigned access, FileDisposition disposition)
    {
        int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK; // a FIFO made in place of a missing file must not block
        if ((access & AccessRead) && (access & AccessWrite))
            flags |= O_RDWR;
        else if (access & AccessWrite)
            flags |= O_WRONLY;
        else
            flags |= O_RDONLY;
        if (disposition != FileDisposition::OpenExisting)
            flags |= O_CREAT;
        return flags;
    }

    bool readOnlyMarked(const std::filesystem::path& path)
    {
        const auto attributes = AttributesOfLinuxPath(path);
        return attributes && (*attributes & AttributeReadOnly) && !(*attributes & AttributeDirectory);
    }

    // Why a node that is no regular file is not opened.
    std::error_code refusalOf(const struct stat& info)
    {
        if (S_ISDIR(info.st_mode))
            return std::make_error_code(std::errc::is_a_directory);
        return OpenRefusal::NotARegularFile;
    }

    // Opens the regular file at the path (RegularFile.h); a missing file is created where the
    // disposition allows it. Sets errno on failure; info describes the file opened.
    int openRegular(const char* path, unsigned access, FileDisposition disposition, std::error_code& refusal,
        struct stat& info)
    {
        const RegularFileOpen opened
            = OpenRegularFile(AT_FDCWD, path, 0, openFlags(access, FileDisposition::OpenExisting));
        info = opened.info;
        if (opened.fd < 0 && !opened.error) {
            refusal = refusalOf(opened.info);
            return -1;
        }
        if (opened.error != ENOENT || disposition == FileDisposition::OpenExisting) {
            errno = opened.error;
            return opened.fd;
        }
        const int created = ::open(path, openFlags(access, disposition), 0666);
        if (created >= 0 && ::fstat(created, &info) != 0) {
            const int statErrno = errno;
            ::close(created);
            errno = statErrno;
            return -1;
        }
        return created;
    }

    class OpenRefusalCategory final : public std::error_category {
    public:
        const char* name() const noexcept override { return "open refusal"; }
        std::string message(int value) const override
        {
            switch (static_cast<OpenRefusal>(value)) {
            case OpenRefusal::NoAccessAsked:
                return "no access asked";
            case OpenRefusal::NotARegularFile:
                return "not a regular file";
            case OpenRefusal::SharingViolation:
                return "held open by another handle that does not share it";
            case OpenRefusal::MarkedReadOnly:
                return "marked read-only";
            }
            return "refused";
        }
    };

    thread_local std::error_code lastOpenError;
    thread_local std::error_code lastReadError;
    ReadFault readFault;

    std::int32_t refuse(std::error_code why)
    {
        lastOpenError = why;
        return 0;
    }

    std::error_code errnoCode(int number) { return { number, std::generic_category() }; }

    // Closes a descriptor that will not become a handle, keeping the reason it was refused.
    std::int32_t refuseOpened(int fd, std::error_code why)
    {
        ::close(fd);
        return refuse(why);
    }

    // Makes a handle of a descriptor opened on the file info describes, or refuses it. head
    // is what was loaded of the file already.
    std::int32_t adopt(int fd, const struct stat& info, unsigned access, unsigned share, FileDisposition disposition,
        FileHead head = {})
    {
        auto& handles = table();
        // A refused file's bytes are of no use, but their buffer serves the next file.
        const auto refuseWith = [&](std::error_code why) {
            if (head.bytes)
                handles.spareHead = std::move(head.bytes);
            return refuseOpened(fd, why);
        };
        if (!S_ISREG(info.st_mode))
            return refuseWith(refusalOf(info));
        if (handles.conflicts(info.st_dev, info.st_ino, access, share))
            return refuseWith(OpenRefusal::SharingViolation);
        if (disposition == FileDisposition::CreateAlways && ::ftruncate(fd, 0) != 0)
            return refuseWith(errnoCode(errno));
        const auto handle = handles.allocate();
        handles.files.emplace_back(handle,
            OpenFile { fd, info.st_dev, info.st_ino, access, share, info.st_size, StampOfStat(info), std::move(head) });
        return handle;
    }

} // namespace

std::error_code make_error_code(OpenRefusal refusal)
{
    static const OpenRefusalCategory category;
    return { static_cast<int>(refusal), category };
}

std::error_code LastOpenError() { return lastOpenError; }

std::int32_t OpenFileHandle(const std::string& winPath, unsigned access, FileDisposition disposition, unsigned share)
{
    if ((access & (AccessRead | AccessWrite)) == 0)
        return refuse(OpenRefusal::NoAccessAsked);
    // An open of an existing file tries the path as written first, which is the file
    // the lookup would find anyway, and saves the scan one path lookup per file.
    int fd = -1;
    int openErrno = 0;
    std::error_code refusal;
    struct stat info { };
    bool exactTried = false;
    if (disposition == FileDisposition::OpenExisting && !(access & AccessWrite)) {
        if (const auto asWritten = LinuxPathAsWrittenOf(winPath)) {
            fd = openRegular(asWritten->c_str(), access, disposition, refusal, info);
            openErrno = errno;
            exactTried = true;
        }
    }
    // A real path names its one file; only a Windows-form path may match another letter case.
    if (fd < 0 && !refusal && !(exactTried && IsRealPath(winPath))) {
        const auto path = LinuxPathOf(winPath);
        if (!path)
            return refuse(RefusalOf(winPath));
        // Windows refuses writes to a read-only file even to administrators; root would not.
        if ((access & AccessWrite) && readOnlyMarked(*path))
            return refuse(OpenRefusal::MarkedReadOnly);
        fd = openRegular(path->c_str(), access, disposition, refusal, info);
        openErrno = errno;
    }
    if (refusal)
        return refuse(refusal);
    if (fd < 0)
        return refuse(errnoCode(openErrno));
    // Reads of a regular file never block, so O_NONBLOCK may stay.
    return adopt(fd, info, access, share, disposition);
}

std::int32_t OpenWalkedFileHandle(const WalkedFile& file, unsigned share)
{
    if (file.folder < 0) {
        const auto handle = OpenFileHandle(file.realPath, AccessRead, FileDisposition::OpenExisting, share);
        // The listing met a file there, or a link to one.
        if (!handle && file.listed
            && (lastOpenError == std::errc::is_a_directory || lastOpenError == OpenRefusal::NotARegularFile))
            lastOpenError = ListedEntryError::ChangedSinceListed;
        return handle;
    }
    // A failing medium set by a test is read through the handle's own reads. A file the
    // read-ahead found no descriptor for is opened again: the walk's own needs come first.
    PreparedFile opened;
    if (readFault || !TakePreparedFile(file.folder, file.name, table().spareHead, opened) || opened.error == EMFILE
        || opened.error == ENFILE)
        OpenInFolder(file.folder, file.name, file.othersMayChange, opened);
    if (opened.fd < 0)
        return refuse(opened.error ? errnoCode(opened.error) : make_error_code(ListedEntryError::ChangedSinceListed));
    return adopt(opened.fd, opened.info, AccessRead, share, FileDisposition::OpenExisting, std::move(opened.head));
}

bool CloseFileHandle(std::int32_t handle)
{
    auto& files = table().files;
    const auto it = table().position(handle);
    if (it == files.end())
        return false;
    const int fd = it->second.fd;
    if (it->second.head.bytes)
        table().spareHead = std::move(it->second.head.bytes);
    files.erase(it);
    return ::close(fd) == 0;
}

std::optional<FileStamp> FileHandleStamp(std::int32_t handle)
{
    const OpenFile* open = table().find(handle);
    return open ? std::optional<FileStamp>(open->stampAtOpen) : std::nullopt;
}

bool FileHandleChanged(std::int32_t handle)
{
    const OpenFile* open = table().find(handle);
    struct stat info { };
    return open && ::fstat(open->fd, &info) == 0 && StampOfStat(info) != open->stampAtOpen;
}

std::optional<std::int64_t> FileHandleSize(std::int32_t handle)
{
    const OpenFile* open = table().find(handle);
    if (open && open->readsOnly())
        return open->sizeAtOpen;
    struct stat info { };
    if (!open || ::fstat(open->fd, &info) != 0)
        return std::nullopt;
    return info.st_size;
}

namespace {

    // The bytes of the range the fault lets through, and why the rest cannot be read.
    std::span<std::uint8_t> throughFault(std::int64_t offset, std::span<std::uint8_t> into, std::error_code& why)
    {
        for (std::size_t i = 0; i < into.size(); ++i) {
            if ((why = readFault(offset + static_cast<std::int64_t>(i))))
                return into.first(i);
        }
        return into;
    }

    std::optional<std::size_t> readAt(int fd, std::int64_t offset, std::span<std::uint8_t> into)
    {
        std::error_code fault;
        if (readFault)
            into = throughFault(offset, into, fault);
        std::error_code error;
        const std::size_t done = ReadFully(fd, offset, into, error);
        if (!error && fault && done == into.size())
            error = fault;
        if (error) {
            lastReadError = error;
            return done ? std::optional<std::size_t>(done) : std::nullopt;
        }
        return done;
    }

    // Loads the head at least up to `wanted` bytes, or as far as it goes.
    const FileHead& headOf(OpenFile& open, std::size_t wanted)
    {
        FileHead& head = open.head;
        if (head.complete || head.loaded >= wanted)
            return head;
        if (!head.bytes) {
            auto& spare = table().spareHead;
            head.bytes = spare ? std::move(spare) : std::make_unique_for_overwrite<std::uint8_t[]>(HeadSize);
        }
        LoadHead(head, open.sizeAtOpen, wanted,
            [fd = open.fd](std::int64_t offset, std::span<std::uint8_t> range, std::error_code& error) {
                const auto got = readAt(fd, offset, range);
                error = lastReadError;
                return got.value_or(0);
            });
        return head;
    }

} // namespace

std::optional<std::size_t> ReadFileHandle(std::int32_t handle, std::int64_t offset, std::span<std::uint8_t> into)
{
    lastReadError.clear();
    OpenFile* open = table().find(handle);
    if (!open || offset < 0 || !(open->access & AccessRead)) {
        lastReadError = errnoCode(EBADF);
        return std::nullopt;
    }
    const std::size_t end = static_cast<std::size_t>(offset) + into.size();
    if (open->readsOnly() && end <= HeadSize) {
        const FileHead& head = headOf(*open, end);
        lastReadError.clear();
        // Bytes beyond a head whose load broke off were not read rather than missing: the
        // file itself is asked for them.
        if (!head.failure || end <= head.loaded) {
            const auto start = std::min(static_cast<std::size_t>(offset), head.loaded);
            const auto count = std::min(into.size(), head.loaded - start);
            std::copy_n(head.bytes.get() + start, count, into.begin());
            return count;
        }
    }
    return readAt(open->fd, offset, into);
}

std::error_code LastReadError() { return lastReadError; }

ReadFault SetReadFault(ReadFault fault) { return std::exchange(readFault, std::move(fault)); }

std::optional<int> FileHandleDescriptor(std::int32_t handle)
{
    const OpenFile* open = table().find(handle);
    return open ? std::optional<int>(open->fd) : std::nullopt;
}

std::optional<std::size_t> WriteFileHandle(std::int32_t handle, std::int64_t offset, std::span<const std::uint8_t> from)
{
    const OpenFile* open = table().find(handle);
    if (!open || offset < 0 || !(open->access & AccessWrite))
        return std::nullopt;
    std::size_t done = 0;
    while (done < from.size()) {
        const auto put = ::pwrite(open->fd, from.data() + done, from.size() - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return done ? std::optional<std::size_t>(done) : std::nullopt;
        done += static_cast<std::size_t>(put);
    }
    return done;
}

bool OpenHandlesAllowDelete(const std::filesystem::path& linuxPath)
{
    struct stat info { };
    return ::stat(linuxPath.c_str(), &info) != 0
        || OpenHandlesAllowDelete(
            FileIdentity { static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino) });
}

bool OpenHandlesAllowDelete(const FileIdentity& file)
{
    for (const auto& [handle, open] : table().files) {
        if (open.device == file.device && open.inode == file.inode && !(open.share & ShareDelete))
            return false;
    }
    return true;
}

} // namespace platform
