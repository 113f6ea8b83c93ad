// Pictures drawn with QPainter at the sizes the windows use.
#include "shell/Artwork.h"

#include "platform/gui/ClassicFonts.h"
#include "platform/gui/ProgramIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace Artwork {

namespace {

    QPixmap blankIcon()
    {
        // A QPixmap starts with undefined contents, so it is filled transparent before anything is
        // drawn on it.
        QPixmap icon(16, 16);
        icon.fill(Qt::transparent);
        return icon;
    }

    // A filled disc with a white mark drawn by the caller.
    QPixmap badge(const QColor& colour, const std::function<void(QPainter&)>& mark)
    {
        QPixmap icon = blankIcon();
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(colour.darker(140));
        painter.setBrush(colour);
        // Half-pixel offsets put the one-pixel outline on pixel centres inside the 16 by 16
        // pixmap; the border is the fill with its brightness divided by 1.4.
        painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
        // This pen is set last, so the mark the caller draws uses it.
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        mark(painter);
        return icon;
    }

}

QPixmap background(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x0b, 0x2a, 0x4a));
    sky.setColorAt(0.28, QColor(0x16, 0x4d, 0x7e));
    sky.setColorAt(1, QColor(0xd9, 0xe6, 0xf2));
    painter.fillRect(picture.rect(), sky);
    // A faint band under the title.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    for (int i = 0; i < 3; ++i)
        painter.drawLine(0, 74 + 3 * i, size.width(), 74 + 3 * i);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 36));
    // The shield starts 150 pixels left of the right edge and is 60 pixels wide.
    painter.drawPath(ProgramIcons::ShieldOutline(QRectF(size.width() - 150, 6, 60, 68)));
    return picture;
}

QImage pageButtonFace(QSize size, ButtonState state)
{
    QImage face(size, QImage::Format_ARGB32_Premultiplied);
    // Cleared to transparent so that the corners outside the rounded rectangle stay see-through.
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor top(0x2b, 0x78, 0xc2);
    QColor bottom(0x0d, 0x3a, 0x6e);
    if (state == ButtonState::Hover) {
        top = top.lighter(125);
        bottom = bottom.lighter(125);
    } else if (state == ButtonState::Pressed) {
        // Pressed swaps the colours, so the gradient runs from dark at the top to light at the
        // bottom.
        std::swap(top, bottom);
    }
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    // Inset by one pixel so the 1.5-pixel outline is not clipped at the image edge.
    const QRectF box = QRectF(face.rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x06, 0x1c, 0x38), 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 10, 10);
    // Gloss on the upper half.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, state == ButtonState::Pressed ? 20 : 48));
    // The gloss stops half the box height above the box's bottom: at height 40 the box spans y 1
    // to 39 and the gloss spans y 4 to 20.
    painter.drawRoundedRect(box.adjusted(3, 3, -3, -box.height() / 2), 8, 8);
    return face;
}

QPixmap statusIcon(int index)
{
    // Any index other than 0, 1 or 2, negative ones included, gives the grey question mark.
    switch (index) {
    case 0: // found: an exclamation mark on red
        return badge(QColor(0xd3, 0x2f, 0x2f), [](QPainter& p) {
            p.drawLine(QPointF(8, 4), QPointF(8, 9));
            p.drawPoint(QPointF(8, 12));
        });
    case 1: // fixed: a tick on green
        return badge(QColor(0x2e, 0x9d, 0x3f), [](QPainter& p) {
            p.drawPolyline(QPolygonF({ QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5) }));
        });
    case 2: // not fixed: a cross on orange
        return badge(QColor(0xef, 0x8a, 0x10), [](QPainter& p) {
            p.drawLine(QPointF(5, 5), QPointF(11, 11));
            p.drawLine(QPointF(11, 5), QPointF(5, 11));
        });
    default: // invalid file: a question mark on grey
        return badge(QColor(0x80, 0x80, 0x80), [](QPainter& p) {
            // Text takes the pen's colour, so the wide round pen from badge is replaced by a plain
            // white one.
            p.setPen(Qt::white);
            p.setFont(platform::ClassicFont(platform::Face::Arial, 8, true));
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        });
    }
}

QPixmap quarantineIcon()
{
    QPixmap icon = blankIcon();
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // A closed box with a lock bar.
    painter.setPen(QColor(0x5d, 0x40, 0x37));
    painter.setBrush(QColor(0xc8, 0x9b, 0x5c));
    painter.drawRect(QRectF(1.5, 5.5, 13, 9));
    painter.setBrush(QColor(0xa6, 0x7b, 0x3d));
    // Drawn after the box, so the lid covers the box's top edge; the lock bar is drawn last, over
    // both.
    painter.drawRect(QRectF(0.5, 2.5, 15, 3));
    painter.setBrush(QColor(0x45, 0x45, 0x45));
    painter.drawRect(QRectF(6.5, 7.5, 3, 4));
    return icon;
}

QPixmap driveIcon()
{
    QPixmap icon = blankIcon();
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient body(0, 5, 0, 13);
    body.setColorAt(0, QColor(0xee, 0xee, 0xee));
    body.setColorAt(1, QColor(0x9e, 0x9e, 0x9e));
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(0.5, 5.5, 15, 7), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0xcc, 0x40));
    painter.drawEllipse(QRectF(11.5, 8, 2, 2));
    return icon;
}

QPixmap lockedDriveIcon()
{
    QPixmap icon = driveIcon();
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, so this draws the upper half circle, from 0 to 180
    // degrees, as the shackle.
    painter.drawArc(QRectF(3, 0.5, 5, 6), 0, 180 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf2, 0xb7, 0x05));
    // The lock body is painted after the arc and covers its lower ends.
    painter.drawRect(QRectF(2, 3.5, 7, 5));
    return icon;
}

} // namespace Artwork
