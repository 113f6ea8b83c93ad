// Path parts: the path is classified first, and each part is cut according to its kind.
#include "engine/drives/basGetPath.h"

#include "platform/PathSplit.h"

#include <optional>

namespace basGetPath {

namespace {

    // Every part is cut according to one of these kinds, found once per call by kindOf.
    enum class Kind { BareName, FolderPath, Root, Unsplittable, FullWithExtension, FullWithoutExtension };

    constexpr auto npos = std::string::npos;

    std::optional<platform::PathSplit> split(const std::string& path)
    {
        return platform::SplitAtLastSeparator(path, platform::PathSeparators::Backslash, platform::PathRoot::Dropped);
    }

    // The tests run in order and the first match wins: "a.txt" is BareName, "C:\Dir\" FolderPath,
    // "C:\" or "C:" Root, "readme" Unsplittable, "C:\Dir\a.txt" FullWithExtension.
    Kind kindOf(const std::string& path)
    {
        const auto parts = split(path);
        const auto lastSlash = parts ? parts->separator : npos;
        if (lastSlash == npos && path.find(':') == npos && path.find('.') != npos)
            return Kind::BareName;
        // The length bound leaves "C:\", which also ends in a separator, to the Root test.
        if (lastSlash != npos && lastSlash + 1 == path.size() && path.size() > 3)
            return Kind::FolderPath;
        if ((path.size() == 3 && path[1] == ':' && path[2] == '\\') || (path.size() == 2 && path[1] == ':'))
            return Kind::Root;
        if (lastSlash == npos)
            return Kind::Unsplittable;
        // A dot counts only past the last separator, so "C:\v1.2\readme" is FullWithoutExtension.
        const auto lastDot = path.rfind('.');
        return (lastDot != npos && lastDot > lastSlash) ? Kind::FullWithExtension : Kind::FullWithoutExtension;
    }

    std::string afterLast(const std::string& text, char mark)
    {
        const auto at = text.rfind(mark);
        // With no mark, afterLast and beforeLast both give the whole text.
        return at == npos ? text : text.substr(at + 1);
    }

    std::string beforeLast(const std::string& text, char mark)
    {
        const auto at = text.rfind(mark);
        return at == npos ? text : text.substr(0, at);
    }

    // The text after its last separator, or all of it.
    std::string nameIn(const std::string& text)
    {
        const auto parts = split(text);
        return std::string(parts ? parts->name : text);
    }

    // The text before its last separator, or all of it.
    std::string folderIn(const std::string& text)
    {
        const auto parts = split(text);
        return std::string(parts ? parts->folder : text);
    }

    bool isFullPath(Kind kind) { return kind == Kind::FullWithExtension || kind == Kind::FullWithoutExtension; }

    std::string fileName(const std::string& path, Kind kind)
    {
        if (isFullPath(kind))
            return nameIn(path);
        // A root or a folder path holds no file name and gives empty.
        return kind == Kind::BareName ? path : std::string();
    }

    // The folder part with its leading backslash, if any.
    std::string folderPart(const std::string& path, Kind kind)
    {
        if (isFullPath(kind) || kind == Kind::FolderPath)
            return folderIn(path);
        // BareName and Root give the path itself as their folder part.
        return path;
    }

    std::string holdingFolder(const std::string& path, Kind kind)
    {
        if (!isFullPath(kind) && kind != Kind::FolderPath)
            return {};
        // The last name of the folder part: "C:\Dir\Sub\a.txt" and "C:\Dir\Sub\" both give "Sub".
        return nameIn(folderPart(path, kind));
    }

    std::string firstFolder(const std::string& path, Kind kind)
    {
        if (!isFullPath(kind) && kind != Kind::FolderPath)
            return {};
        const auto first = path.find('\\');
        const auto second = path.find('\\', first + 1);
        // The text between the first and second backslash: "C:\Dir\Sub\a.txt" gives "Dir", while
        // "C:\a.txt" has no second backslash and gives empty.
        return second == npos ? std::string() : path.substr(first + 1, second - first - 1);
    }

} // namespace

std::string GetPathPart(const std::string& path, std::int32_t part)
{
    const Kind kind = kindOf(path);
    // Unsplittable text gives empty for every part, including 5 and 10.
    if (kind == Kind::Unsplittable)
        return {};
    switch (part) {
    case 1:
        return fileName(path, kind);
    case 2:
        if (kind == Kind::FullWithExtension || kind == Kind::BareName)
            return beforeLast(fileName(path, kind), '.');
        return kind == Kind::FullWithoutExtension ? fileName(path, kind) : std::string();
    case 3:
        if (kind == Kind::FullWithExtension || kind == Kind::BareName)
            return afterLast(path, '.');
        return {};
    case 4: {
        const auto folder = folderPart(path, kind);
        // "\Dir\a.txt" has folder part "\Dir", which gives "Dir"; a root such as "C:\" is returned
        // whole.
        return folder.starts_with('\\') ? folder.substr(1) : folder;
    }
    case 5:
        // Any kind but Unsplittable yields a drive when its second character is a colon.
        return (path.size() >= 2 && path[1] == ':') ? path.substr(0, 2) : std::string();
    case 6:
        return holdingFolder(path, kind);
    case 7:
        return firstFolder(path, kind);
    case 8: {
        const auto holder = holdingFolder(path, kind);
        // "C:\Dir\Sub\a.txt" gives "Sub\a.txt"; with no holding folder the result is empty, not a
        // lone file name.
        return holder.empty() ? std::string() : holder + "\\" + fileName(path, kind);
    }
    case 9:
        // The first three characters are taken whatever the kind: "C:\Dir\a.txt" gives "C:\" plus
        // "Dir", that is "C:\Dir".
        return path.substr(0, 3) + firstFolder(path, kind);
    case 10:
        return path;
    default:
        return {};
    }
}

} // namespace basGetPath
