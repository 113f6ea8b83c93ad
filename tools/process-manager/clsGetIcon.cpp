// A file's icon and names from the desktop.
#include "tools/process-manager/clsGetIcon.h"

#include "platform/PathMapping.h"
#include "platform/icons/ShellIcons.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;

QImage imageOf(const platform::IconImage& icon)
{
    QImage image(icon.width, icon.height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.width) + static_cast<std::size_t>(x);
            QRgb colour = icon.color[at];
            if (!icon.hasAlpha)
                colour = icon.mask[at] ? qRgba(0, 0, 0, 0) : (colour | 0xFF000000u);
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

std::optional<QFileInfo> infoOf(const std::string& winPath)
{
    const auto path = platform::LinuxPathOf(winPath);
    if (!path)
        return std::nullopt;
    QFileInfo info(QString::fromStdString(path->string()));
    if (!info.exists())
        return std::nullopt;
    return info;
}

}

QImage clsGetIcon::Icon(const std::optional<std::string>& file, std::optional<std::int32_t> iconType) const
{
    const int size = iconType.value_or(IconType) != 0 ? SmallIcon : LargeIcon;
    if (!infoOf(fileOr(file)))
        return {};
    const auto icon = platform::ShellFileIcon(fileOr(file), size);
    if (!icon)
        return {};
    return imageOf(*icon);
}

QString clsGetIcon::DisplayName(const std::optional<std::string>& file) const
{
    const auto info = infoOf(fileOr(file));
    return info ? info->fileName() : QString();
}

QString clsGetIcon::TypeName(const std::optional<std::string>& file) const
{
    const auto info = infoOf(fileOr(file));
    return info ? QMimeDatabase().mimeTypeForFile(*info).comment() : QString();
}
