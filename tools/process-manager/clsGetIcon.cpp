// A file's icon and names from the desktop.
#include "tools/process-manager/clsGetIcon.h"

#include "platform/PathMapping.h"
#include "platform/gui/IconImages.h"
#include "platform/icons/ExeType.h"
#include "platform/icons/ShellIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>
#include <limits>
#include <map>

namespace {

// These are the icon sides in pixels, 32 for large icons and 16 for small ones.
constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;

// Icons handed out as handles and not yet taken into a picture.
struct HandleTable {
    // Images are keyed by the handle IconHandle gave them. IconEx removes an entry when it hands
    // the image out.
    std::map<std::int32_t, QImage> icons;
    std::int32_t last = 0;
};
// A single table, created on first use, is shared by every clsGetIcon object.
HandleTable& handles()
{
    static HandleTable table;
    return table;
}

// The theme's link emblem over the icon's lower left quarter, else the style's link icon.
QImage withLinkArrow(QImage icon)
{
    QIcon arrow = QIcon::fromTheme(QStringLiteral("emblem-symbolic-link"));
    if (arrow.isNull())
        arrow = QIcon::fromTheme(QStringLiteral("emblem-link"));
    if (arrow.isNull())
        arrow = QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon);
    // The arrow is half the icon's width, drawn at the left edge with its bottom on the icon's
    // bottom. A 16-pixel icon gets an 8 × 8 arrow at (0, 8).
    const int side = icon.width() / 2;
    QPainter painter(&icon);
    painter.drawPixmap(0, icon.height() - side, arrow.pixmap(side, side));
    return icon;
}

std::optional<QFileInfo> infoOf(const std::string& winPath)
{
    // A path that cannot be mapped and a file that does not exist both give nullopt, so every
    // caller returns its empty result.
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
    // A given iconType overrides the member. Any non-zero value picks 16 pixels; frProcess passes
    // 1 and so gets 16.
    const int size = iconType.value_or(IconType) != 0 ? SmallIcon : LargeIcon;
    const auto info = infoOf(fileOr(file));
    if (!info)
        return {};
    QImage image;
    // The open-folder theme icon applies only to folders with OpenState set. If the theme has no
    // such icon, the shell icon is used instead.
    const QIcon open = OpenState && info->isDir() ? QIcon::fromTheme(QStringLiteral("folder-open")) : QIcon();
    if (!open.isNull()) {
        image = open.pixmap(size, size).toImage();
    } else if (const auto icon = platform::ShellFileIcon(fileOr(file), size)) {
        image = platform::ImageOf(*icon);
    } else {
        return {};
    }
    // Both the link overlay and the selected mode then work on an image with an alpha channel.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (LinkOverlay)
        image = withLinkArrow(image);
    if (Selected)
        image = QIcon(QPixmap::fromImage(image)).pixmap(image.size(), QIcon::Selected).toImage();
    // The image is registered and taken back at once, so Icon leaves nothing behind in the handle
    // table.
    return IconEx(IconHandle(image));
}

QImage clsGetIcon::IconEx(std::int32_t iconHandle) const
{
    // A zero argument falls back to Handle. If Handle is also 0, the result is a null image.
    const std::int32_t handle = iconHandle != 0 ? iconHandle : Handle;
    const auto icon = handles().icons.find(handle);
    if (handle == 0 || icon == handles().icons.end())
        return {};
    // The image is moved out and then its entry erased, so the same handle cannot yield the image
    // twice.
    QImage picture = std::move(icon->second);
    handles().icons.erase(icon);
    return picture;
}

std::int32_t clsGetIcon::IconHandle(const QImage& icon)
{
    auto& table = handles();
    // The counter wraps from the largest int32 value to 1, so it never gives 0, and it skips any
    // handle still held. For example, if last is the maximum, the next handle is 1, or 2 when 1 is
    // still in use.
    do
        table.last = table.last == std::numeric_limits<std::int32_t>::max() ? 1 : table.last + 1;
    while (table.icons.contains(table.last));
    table.icons.emplace(table.last, icon);
    return table.last;
}

QString clsGetIcon::DisplayName(const std::optional<std::string>& file) const
{
    const auto info = infoOf(fileOr(file));
    return info ? info->fileName() : QString();
}

QString clsGetIcon::TypeName(const std::optional<std::string>& file) const
{
    const auto info = infoOf(fileOr(file));
    // The MIME type's comment is its human-readable description, not the type string itself.
    return info ? QMimeDatabase().mimeTypeForFile(*info).comment() : QString();
}

std::int32_t clsGetIcon::ExeType(const std::optional<std::string>& file) const
{
    const std::uint32_t type = platform::ExeTypeOf(fileOr(file));
    if (type == 0)
        return 0;
    // The shift is done on the signed value, so a type with its top bit set gives a negative high
    // word and does not count as 1. Only the low word is compared with the two signatures below.
    if ((static_cast<std::int32_t>(type) >> 16) >= 1)
        return 1;
    if ((type & 0xFFFF) == platform::DosSignature)
        return 2;
    if ((type & 0xFFFF) == platform::PeSignature)
        return 3;
    return 0;
}
