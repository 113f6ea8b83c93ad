// The desktop icon theme's file-type icons as the platform's icon provider.
#include "platform/gui/ThemeFileIcons.h"

#include "platform/icons/ShellIcons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QString>

namespace platform {

void InstallThemeFileIcons()
{
    SetFileIconProvider(
        [](const std::filesystem::path& linuxPath, int size) -> std::optional<IconImage> {
            // Made on the first call and kept for every later one; it chooses the theme's icon for
            // the file as QFileInfo describes it.
            static const QFileIconProvider provider;
            const QIcon icon = provider.icon(QFileInfo(QString::fromStdString(linuxPath.string())));
            if (icon.isNull())
                return std::nullopt;
            // The pixmap may come back smaller than asked when the icon has no image that large,
            // so it is scaled to exactly size by size and converted to 32-bit ARGB, whose pixel()
            // values have the 0xAARRGGBB layout that IconImage expects.
            const QImage image
                = icon.pixmap(size, size).toImage().scaled(size, size).convertToFormat(QImage::Format_ARGB32);
            if (image.isNull())
                return std::nullopt;
            IconImage result;
            result.width = size;
            result.height = size;
            // With hasAlpha set, IconCanvas blends by colour alone and never reads the mask, so an
            // all-zero mask serves.
            result.hasAlpha = true;
            result.mask.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
            result.color.reserve(result.mask.size());
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x)
                    result.color.push_back(image.pixel(x, y));
            }
            return result;
        });
}

} // namespace platform
