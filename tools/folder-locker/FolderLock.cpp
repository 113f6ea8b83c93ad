// Every step pushes its undo; a failing step runs the undos in reverse. Links at any of
// the lock's names are refused before anything is done, so no step goes through one.
#include "tools/folder-locker/FolderLock.h"

#include "platform/Attributes.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/ScopedFileHandle.h"
#include "platform/StagedFile.h"

#include <functional>
#include <span>
#include <vector>

namespace FolderLock {

namespace {

    // The password line is read from at most this many bytes of its file.
    constexpr std::size_t LongestLine = 4096;
    // A customisation file holds a few lines; an edited one is kept whole for the undo.
    constexpr std::size_t LongestCustomisation = 64 * 1024;

    // Collects the undo of each step done so far and runs them newest first when destroyed, unless
    // commit was called. Any early return from Lock or Unlock therefore unwinds every step before
    // it. The lambdas capture locals by reference, so each Undo is declared after the paths and
    // values they use and is destroyed before them.
    class Undo {
    public:
        ~Undo()
        {
            if (m_armed)
                for (auto step = m_steps.rbegin(); step != m_steps.rend(); ++step)
                    (*step)();
        }
        void push(std::function<void()> step) { m_steps.push_back(std::move(step)); }
        void commit() { m_armed = false; }

    private:
        std::vector<std::function<void()>> m_steps;
        bool m_armed = true;
    };

    // The first of the lock's names that is a link, if any.
    std::optional<std::string> LinkAmongNames(const std::string& folder)
    {
        // All three names are checked, including the kept name, so no later write, move or removal
        // goes through a link.
        for (const char* name : { PasswordFile, CustomisationFile, KeptCustomisationFile })
            if (platform::IsSymbolicLink(Inside(folder, name)))
                return name;
        return std::nullopt;
    }

    // The first bytes of a file, at most limit of them; nullopt when it cannot be read or
    // is a link.
    std::optional<std::string> ReadHead(const std::string& path, std::size_t limit)
    {
        // A link is refused before opening, so its target is never read.
        if (platform::IsSymbolicLink(path))
            return std::nullopt;
        const platform::ScopedFileHandle handle(platform::OpenFileHandle(
            path, platform::AccessRead, platform::FileDisposition::OpenExisting, platform::ShareRead));
        if (!handle)
            return std::nullopt;
        // The buffer is sized to the limit, and the string keeps only the bytes actually read, so
        // a 10-byte file read with limit 4096 gives 10 characters.
        std::vector<std::uint8_t> buffer(limit);
        const auto read = platform::ReadFileHandle(handle.get(), 0, buffer);
        if (!read)
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(buffer.data()), *read);
    }

    Outcome Refused(std::string reason) { return { std::move(reason) }; }

    // Why the folder or the names the lock uses rule out a lock or unlock; empty when
    // nothing does.
    std::string NamesRefusal(const std::string& folder)
    {
        // InvalidAttributes from GetAttributes is taken to mean the folder does not exist.
        if (platform::GetAttributes(folder) == platform::InvalidAttributes)
            return "The folder cannot be found.";
        if (const auto link = LinkAmongNames(folder))
            return *link + " in the folder is a link, which is not followed.";
        return {};
    }

} // namespace

bool FileSteps::writeNew(const std::string& folder, const std::string& name, const std::string& bytes, bool ownerOnly)
{
    platform::StagedFile staged(
        folder, ownerOnly ? platform::StagedFile::Access::OwnerOnly : platform::StagedFile::Access::Default);
    // The three stages short-circuit: a failed write skips the sync, and a failed sync skips
    // placing the file. Only placeNew returning Done counts as success.
    return staged.write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
        && staged.sync() && staged.placeNew(name) == platform::StagedFile::Placed::Done;
}

bool FileSteps::move(const std::string& from, const std::string& to) { return platform::MoveFile(from, to); }

bool FileSteps::setAttributes(const std::string& path, std::uint32_t attributes)
{
    return platform::SetAttributes(path, attributes);
}

bool FileSteps::remove(const std::string& path) { return platform::DeleteFile(path); }

std::string Inside(const std::string& folder, const std::string& name)
{
    // The separator depends on platform::IsRealPath. With a backslash, "D:\x" and "D:\x\" both
    // give "D:\x\kclck.ini", so no separator is doubled.
    const char separator = platform::IsRealPath(folder) ? '/' : '\\';
    return folder.ends_with(separator) ? folder + name : folder + separator + name;
}

std::string CustomisationText(int lckAction)
{
    static constexpr const char* Identifiers[] = {
        "{645FF040-5081-101B-9F08-00AA002F954E}",
        "{21EC2020-3AEA-1069-A2DD-08002B30309D}",
        "{7007ACC7-3202-11D1-AAD2-00805FC1270E}",
        "{208D2C60-3AEA-1069-A2D7-08002B30309D}",
        "{20D04FE0-3AEA-1069-A2D8-08002B30309D}",
        "{2559a1f2-21d7-11d4-bdaf-00c04f60b9f0}",
    };
    // lckAction picks an identifier from 1 to 6, so 6 gives the last. Any other value leaves
    // CLSID= with nothing after it.
    const std::string identifier = lckAction >= 1 && lckAction <= 6 ? Identifiers[lckAction - 1] : "";
    return "[.ShellClassInfo]\r\nCLSID=" + identifier + "\r\n";
}

Outcome Lock(const std::string& folder, const std::string& passwordLine, int lckAction, bool hide, FileSteps& steps)
{
    const std::string password = Inside(folder, PasswordFile);
    const std::string customisation = Inside(folder, CustomisationFile);
    const std::string kept = Inside(folder, KeptCustomisationFile);
    if (auto refusal = NamesRefusal(folder); !refusal.empty())
        return Refused(std::move(refusal));
    // Moving the folder's own customisation file onto the kept name would fail while that name is
    // taken, so the lock is refused before any step runs.
    if (platform::PathExists(kept))
        return Refused(std::string(KeptCustomisationFile) + " is in the folder: it would be taken for the folder's own "
            + CustomisationFile + ". Rename or remove it, then lock again.");
    Undo undo;
    // The password file comes first and is owner-only; it is what frmMain looks for to tell that a
    // folder is locked.
    if (!steps.writeNew(folder, PasswordFile, passwordLine + "\r\n", true))
        return Refused(std::string(PasswordFile) + " could not be written into the folder.");
    undo.push([&] { steps.remove(password); });
    // A customisation file the folder already holds is moved aside rather than overwritten, so
    // Unlock can give it back.
    if (platform::PathExists(customisation)) {
        if (!steps.move(customisation, kept))
            return Refused(std::string("The folder's ") + CustomisationFile + " could not be kept as "
                + KeptCustomisationFile + ".");
        undo.push([&] { steps.move(kept, customisation); });
    }
    if (!steps.writeNew(folder, CustomisationFile, CustomisationText(lckAction), false))
        return Refused(std::string(CustomisationFile) + " could not be written into the folder.");
    // The next step may already have made the file hidden and system, so its undo clears the
    // attributes before removing it.
    undo.push([&] {
        steps.setAttributes(customisation, 0);
        steps.remove(customisation);
    });
    if (!steps.setAttributes(customisation, platform::AttributeHidden | platform::AttributeSystem))
        return Refused(std::string("The attributes of ") + CustomisationFile + " could not be set.");
    // The folder always gets the system attribute, and hide adds hidden. Setting them last means a
    // folder carries the lock attributes only when every file is in place.
    const std::uint32_t lockAttributes = hide ? platform::AttributeHidden | platform::AttributeSystem
                                              : platform::AttributeSystem;
    if (!steps.setAttributes(folder, lockAttributes))
        return Refused("The folder's attributes could not be set.");
    // Once committed, the destructor runs no undo.
    undo.commit();
    return {};
}

Outcome Unlock(const std::string& folder, int lckAction, FileSteps& steps)
{
    const std::string password = Inside(folder, PasswordFile);
    const std::string customisation = Inside(folder, CustomisationFile);
    const std::string kept = Inside(folder, KeptCustomisationFile);
    if (auto refusal = NamesRefusal(folder); !refusal.empty())
        return Refused(std::move(refusal));
    const bool keptThere = platform::PathExists(kept);
    const auto current = platform::EntryKindOf(customisation);
    // Reading one byte past the limit tells a file of exactly 65536 bytes, which is kept, from one
    // of 65537, whose bytes are dropped as too long. A missing, unreadable or linked file also
    // gives no bytes.
    auto bytes = ReadHead(customisation, LongestCustomisation + 1);
    if (bytes && bytes->size() > LongestCustomisation)
        bytes.reset();
    // With a kept file waiting, anything at the customisation name whose bytes could not be taken
    // would block the move back, which fails when the target is taken. The unlock is then refused
    // before any change.
    if (keptThere && current != platform::EntryKind::None && !bytes)
        return Refused(std::string(CustomisationFile) + " in the folder is not a file of at most "
            + std::to_string(LongestCustomisation) + " bytes, so the folder's own is left as "
            + KeptCustomisationFile + ". Move it away, then unlock again.");
    // The folder's attributes are read before they are cleared, so the undo can restore them with
    // the directory bit masked out.
    const std::uint32_t folderAttributes = platform::GetAttributes(folder);
    Undo undo;
    if (!steps.setAttributes(folder, 0))
        return Refused("The folder's attributes could not be cleared.");
    undo.push([&] { steps.setAttributes(folder, folderAttributes & ~platform::AttributeDirectory); });
    // With a kept file, the lock's file is removed whatever its bytes. Without one, it is removed
    // only if it equals the text for this lckAction byte for byte, so an edited file stays.
    if (bytes && (keptThere || *bytes == CustomisationText(lckAction))) {
        // Its attributes are cleared before removal, and the undo restores the values read here;
        // the capture is by value so each undo keeps its own copy.
        const std::uint32_t attributes = platform::GetAttributes(customisation);
        if (!steps.setAttributes(customisation, 0))
            return Refused(std::string("The attributes of ") + CustomisationFile + " could not be cleared.");
        undo.push([&, attributes] { steps.setAttributes(customisation, attributes); });
        if (!steps.remove(customisation))
            return Refused(std::string(CustomisationFile) + " could not be removed.");
        // Its undo writes the same bytes again.
        undo.push([&] { steps.writeNew(folder, CustomisationFile, *bytes, false); });
    }
    if (keptThere) {
        if (!steps.move(kept, customisation))
            return Refused(std::string("The folder's own ") + CustomisationFile + " could not be given back from "
                + KeptCustomisationFile + ".");
        undo.push([&] { steps.move(customisation, kept); });
    }
    // A missing password file is not an error; the unlock still completes.
    if (platform::PathExists(password)) {
        const std::uint32_t attributes = platform::GetAttributes(password);
        if (!steps.setAttributes(password, 0))
            return Refused(std::string("The attributes of ") + PasswordFile + " could not be cleared.");
        undo.push([&, attributes] { steps.setAttributes(password, attributes); });
        if (!steps.remove(password))
            return Refused(std::string(PasswordFile) + " could not be removed.");
    }
    // The order of the undo list mirrors the steps, so a failure at the password file restores the
    // kept file, the customisation file and then the folder's attributes.
    undo.commit();
    return {};
}

std::optional<std::string> ReadPasswordLine(const std::string& folder)
{
    // A missing file, a link or a read failure gives nullopt. An empty file gives an empty line,
    // and Matches rejects that.
    auto head = ReadHead(Inside(folder, PasswordFile), LongestLine);
    if (!head)
        return std::nullopt;
    // The line ends at the first CR or LF, so "abc\r\n" gives "abc".
    const auto end = head->find_first_of("\r\n");
    if (end != std::string::npos)
        head->resize(end);
    return head;
}

} // namespace FolderLock
