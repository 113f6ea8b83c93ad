// Every step pushes its undo; a failing step runs the undos in reverse. Links at any of
// the lock's names are refused before anything is done, so no step goes through one.
#include "tools/folder-locker/FolderLock.h"

#include "platform/Attributes.h"
#include "platform/Drives.h"
#include "platform/FileHandles.h"
#include "platform/FileSystem.h"
#include "platform/StagedFile.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace FolderLock {

namespace {

    constexpr std::size_t LongestLine = 4096;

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

    bool AnyLink(const std::string& folder)
    {
        for (const char* name : { PasswordFile, CustomisationFile, KeptCustomisationFile })
            if (platform::IsSymbolicLink(Inside(folder, name)))
                return true;
        return false;
    }

    std::optional<std::string> ReadHead(const std::string& path)
    {
        if (platform::IsSymbolicLink(path))
            return std::nullopt;
        const std::int32_t handle = platform::OpenFileHandle(
            path, platform::AccessRead, platform::FileDisposition::OpenExisting, platform::ShareRead);
        if (handle <= 0)
            return std::nullopt;
        std::array<std::uint8_t, LongestLine> buffer {};
        const auto read = platform::ReadFileHandle(handle, 0, buffer);
        platform::CloseFileHandle(handle);
        if (!read)
            return std::nullopt;
        return std::string(reinterpret_cast<const char*>(buffer.data()), *read);
    }

} // namespace

bool FileSteps::writeNew(const std::string& folder, const std::string& name, const std::string& bytes, bool ownerOnly)
{
    platform::StagedFile staged(
        folder, ownerOnly ? platform::StagedFile::Access::OwnerOnly : platform::StagedFile::Access::Default);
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
    const std::string identifier = lckAction >= 1 && lckAction <= 6 ? Identifiers[lckAction - 1] : "";
    return "[.ShellClassInfo]\r\nCLSID=" + identifier + "\r\n";
}

bool Lock(const std::string& folder, const std::string& passwordLine, int lckAction, bool hide, FileSteps& steps)
{
    const std::string password = Inside(folder, PasswordFile);
    const std::string customisation = Inside(folder, CustomisationFile);
    const std::string kept = Inside(folder, KeptCustomisationFile);
    const std::uint32_t folderAttributes = platform::GetAttributes(folder);
    if (folderAttributes == platform::InvalidAttributes || AnyLink(folder) || platform::PathExists(kept))
        return false;
    Undo undo;
    if (!steps.writeNew(folder, PasswordFile, passwordLine + "\r\n", true))
        return false;
    undo.push([&] { steps.remove(password); });
    if (platform::PathExists(customisation)) {
        if (!steps.move(customisation, kept))
            return false;
        undo.push([&] { steps.move(kept, customisation); });
    }
    if (!steps.writeNew(folder, CustomisationFile, CustomisationText(lckAction), false))
        return false;
    undo.push([&] {
        steps.setAttributes(customisation, 0);
        steps.remove(customisation);
    });
    if (!steps.setAttributes(customisation, platform::AttributeHidden | platform::AttributeSystem))
        return false;
    const std::uint32_t lockAttributes = hide ? platform::AttributeHidden | platform::AttributeSystem
                                              : platform::AttributeSystem;
    if (!steps.setAttributes(folder, lockAttributes))
        return false;
    undo.commit();
    return true;
}

bool Unlock(const std::string& folder, int lckAction, FileSteps& steps)
{
    const std::string password = Inside(folder, PasswordFile);
    const std::string customisation = Inside(folder, CustomisationFile);
    const std::string kept = Inside(folder, KeptCustomisationFile);
    const std::uint32_t folderAttributes = platform::GetAttributes(folder);
    if (folderAttributes == platform::InvalidAttributes || AnyLink(folder))
        return false;
    Undo undo;
    if (!steps.setAttributes(folder, 0))
        return false;
    undo.push([&] { steps.setAttributes(folder, folderAttributes & ~platform::AttributeDirectory); });
    // Only the file the lock wrote goes; one the user changed since stays. Its undo
    // writes the same bytes again.
    if (ReadHead(customisation) == CustomisationText(lckAction)) {
        const std::uint32_t attributes = platform::GetAttributes(customisation);
        if (!steps.setAttributes(customisation, 0))
            return false;
        undo.push([&, attributes] { steps.setAttributes(customisation, attributes); });
        if (!steps.remove(customisation))
            return false;
        undo.push([&] { steps.writeNew(folder, CustomisationFile, CustomisationText(lckAction), false); });
    }
    if (platform::PathExists(kept) && !platform::PathExists(customisation)) {
        if (!steps.move(kept, customisation))
            return false;
        undo.push([&] { steps.move(customisation, kept); });
    }
    if (platform::PathExists(password)) {
        const std::uint32_t attributes = platform::GetAttributes(password);
        if (!steps.setAttributes(password, 0))
            return false;
        undo.push([&, attributes] { steps.setAttributes(password, attributes); });
        if (!steps.remove(password))
            return false;
    }
    undo.commit();
    return true;
}

std::optional<std::string> ReadPasswordLine(const std::string& folder)
{
    auto head = ReadHead(Inside(folder, PasswordFile));
    if (!head)
        return std::nullopt;
    const auto end = head->find_first_of("\r\n");
    if (end != std::string::npos)
        head->resize(end);
    return head;
}

} // namespace FolderLock
