// File-manager window watcher.
#include "shell/rtp_mode.h"

#include "platform/Drives.h"
#include "platform/bytes/AsciiCase.h"

#include <QByteArray>
#include <algorithm>
#include <optional>
#include <string_view>

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
            [](char a, char b) { return AsciiCase::Upper(a) == AsciiCase::Upper(b); });
}

// The local path of a file URL ("file:///p" or "file://localhost/p"), each "%xx" decoded
// once to the byte it stands for: names are UTF-8 bytes on disk. A query, a fragment or
// an escaped NUL means it is no plain folder.
std::optional<std::string> localPathOf(std::string_view url)
{
    constexpr std::string_view Scheme = "file://";
    if (!startsWithIgnoringCase(url, Scheme))
        return std::nullopt;
    url.remove_prefix(Scheme.size());
    if (startsWithIgnoringCase(url, "localhost/"))
        url.remove_prefix(std::string_view("localhost").size());
    if (url.empty() || url.front() != '/' || url.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    const QByteArray path
        = QByteArray::fromPercentEncoding(QByteArray(url.data(), static_cast<qsizetype>(url.size())));
    if (path.contains('\0'))
        return std::nullopt;
    return path.toStdString();
}

} // namespace

std::int16_t rtp_mode::AddSubClass(const platform::FolderWindow& window)
{
    SetIENothing();
    m_key = window.key;
    RaiseCurrentPath(window.locations);
    return -1;
}

void rtp_mode::RaiseCurrentPath(const std::vector<std::string>& locations)
{
    for (const auto& location : locations)
        raise(location);
}

void rtp_mode::IEObject_DocumentComplete(const std::string& location) { raise(location); }

void rtp_mode::raise(const std::string& location)
{
    const std::string path = ValidatePath(location);
    if (!path.empty() && PathChange)
        PathChange(path);
}

void rtp_mode::IEObject_OnQuit() { SetIENothing(); }

void rtp_mode::SetIENothing()
{
    m_key.clear();
}

std::string rtp_mode::ValidatePath(const std::string& url)
{
    const auto path = localPathOf(url);
    if (!path)
        return {};
    const std::filesystem::path linuxPath(*path);
    const auto windows = platform::DriveTable::current().toWindows(linuxPath);
    if (!windows)
        return {};
    // A name holding a backslash would read as two folders in Windows form.
    for (const auto& part : linuxPath.relative_path()) {
        if (part.native().find('\\') != std::string::npos)
            return linuxPath.lexically_normal().string();
    }
    return *windows;
}
