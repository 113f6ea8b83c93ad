// The title's width in the wider face, plus room for the title bar's icon and buttons.
#include "platform/gui/TitleRoom.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace platform {

int TitleRoom(const QWidget& window, const QString& title)
{
    int titleWidth = 0;
    for (QFont face : { QApplication::font(), QFontDatabase::systemFont(QFontDatabase::TitleFont) }) {
        face.setBold(true);
        titleWidth = std::max(titleWidth, QFontMetrics(face).horizontalAdvance(title));
    }
    return titleWidth + 4 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

} // namespace platform
