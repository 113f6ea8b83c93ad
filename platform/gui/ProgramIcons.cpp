// Each icon is drawn once per size on a unit square scaled to that size, with the
// gradients, dark outlines and white marks the suite's other pictures use.
#include "platform/gui/ProgramIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <functional>

namespace ProgramIcons {

namespace {

    // Draws on a 16 x 16 grid; the painter is scaled to each size.
    QIcon Drawn(const std::function<void(QPainter&)>& draw)
    {
        // Each size gets its own pixmap in the icon, so an icon asked for at 16, 32 or 48 pixels
        // is drawn for that size rather than scaled from another.
        QIcon icon;
        for (const int side : { 16, 32, 48 }) {
            QPixmap picture(side, side);
            // A new pixmap's pixels are undefined; clearing them keeps everything outside the
            // drawing transparent.
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            // Every coordinate below is on the 16 x 16 grid: at 48 pixels the factor is 3, so grid
            // point 8 lands on pixel 24 and a 1-unit pen is 3 pixels wide.
            painter.scale(side / 16.0, side / 16.0);
            draw(painter);
            // Painting ends before the pixmap is handed to the icon.
            painter.end();
            icon.addPixmap(picture);
        }
        return icon;
    }

    QLinearGradient Vertical(qreal top, qreal bottom, const QColor& from, const QColor& to)
    {
        // Only the y coordinates matter for a vertical gradient; above top and below bottom it
        // keeps the end colours.
        QLinearGradient gradient(0, top, 0, bottom);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        return gradient;
    }

    QPen Outline(const QColor& colour) { return QPen(colour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

    QPen WhiteMark(qreal width) { return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

    // A rounded body with a dark outline and a top-to-bottom gradient.
    void Body(QPainter& p, const QRectF& box, const QColor& outline, const QColor& top, const QColor& bottom)
    {
        p.setPen(Outline(outline));
        p.setBrush(Vertical(box.top(), box.bottom(), top, bottom));
        // The corner radius of 1.5 is in grid units, so it grows with the size like the rest.
        p.drawRoundedRect(box, 1.5, 1.5);
    }

} // namespace

QPainterPath ShieldOutline(QRectF box)
{
    QPainterPath path;
    const qreal w = box.width();
    const qreal h = box.height();
    // The shield starts at the top centre, goes to a shoulder 18% down the right side, curves to a
    // point at the bottom centre and back up to the left shoulder. For the suite's box (1.6, 0.8,
    // 12.8, 14.4) that is (8, 0.8), shoulders at y 3.392 and the point at (8, 15.2).
    path.moveTo(box.left() + w / 2, box.top());
    path.lineTo(box.right(), box.top() + h * 0.18);
    path.cubicTo(box.right(), box.top() + h * 0.62, box.left() + w * 0.72, box.top() + h * 0.86, box.left() + w / 2,
        box.bottom());
    path.cubicTo(box.left() + w * 0.28, box.top() + h * 0.86, box.left(), box.top() + h * 0.62, box.left(),
        box.top() + h * 0.18);
    path.closeSubpath();
    return path;
}

QIcon Suite()
{
    return Drawn([](QPainter& p) {
        p.setPen(Outline(QColor(0x08, 0x24, 0x55)));
        p.setBrush(Vertical(0, 16, QColor(0x3f, 0xa9, 0xf5), QColor(0x0b, 0x3d, 0x91)));
        p.drawPath(ShieldOutline(QRectF(1.6, 0.8, 12.8, 14.4)));
        p.setPen(WhiteMark(2));
        // The white tick across the shield.
        p.drawPolyline(QPolygonF({ QPointF(5.1, 8), QPointF(7.4, 10.2), QPointF(11.2, 5.4) }));
    });
}

QIcon FolderLocker()
{
    return Drawn([](QPainter& p) {
        // A folder with a padlock on its front.
        p.setPen(Outline(QColor(0x7a, 0x52, 0x0a)));
        p.setBrush(QColor(0xe0, 0xa3, 0x2a));
        p.drawRoundedRect(QRectF(0.5, 2.5, 6, 3), 1, 1);
        p.setBrush(Vertical(3.5, 14, QColor(0xff, 0xd5, 0x6a), QColor(0xe0, 0x9b, 0x1c)));
        p.drawRoundedRect(QRectF(0.5, 3.5, 15, 10.5), 1.2, 1.2);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.3));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half: the
        // shackle, drawn before the lock body so the body covers its ends.
        p.drawArc(QRectF(7.6, 5.6, 4.8, 5.4), 0, 180 * 16);
        p.setPen(Outline(QColor(0x08, 0x24, 0x55)));
        p.setBrush(Vertical(8, 15.5, QColor(0x3f, 0xa9, 0xf5), QColor(0x0b, 0x3d, 0x91)));
        p.drawRoundedRect(QRectF(6.5, 8.3, 7, 6.7), 1, 1);
        p.setPen(WhiteMark(1.4));
        // The keyhole on the lock body.
        p.drawLine(QPointF(10, 10.8), QPointF(10, 12.6));
    });
}

QIcon ProcessManager()
{
    return Drawn([](QPainter& p) {
        // A black window listing processes, with a running pulse across it.
        Body(p, QRectF(0.5, 1.5, 15, 13), QColor(0x10, 0x10, 0x10), QColor(0x3a, 0x3a, 0x3a), QColor(0x05, 0x05, 0x05));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x0b, 0x3d, 0x91));
        // The title bar across the top of the window.
        p.drawRect(QRectF(1, 2, 14, 2.5));
        p.setPen(QPen(QColor(0x3f, 0xa9, 0xf5), 1));
        for (const qreal y : { 6.5, 9.0, 11.5 })
            p.drawLine(QPointF(3, y), QPointF(7, y));
        p.setPen(QPen(QColor(0x2e, 0xcc, 0x40), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(8, 10), QPointF(9.5, 10), QPointF(10.8, 6.2), QPointF(12.2, 12.6),
            QPointF(13.2, 9), QPointF(14.4, 9) }));
    });
}

QIcon Keyboard()
{
    return Drawn([](QPainter& p) {
        // A keyboard seen from above: three rows of keys and a space bar.
        Body(
            p, QRectF(0.5, 3.5, 15, 9.5), QColor(0x08, 0x24, 0x55), QColor(0x3f, 0xa9, 0xf5), QColor(0x0b, 0x3d, 0x91));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int row = 0; row < 3; ++row) {
            for (int key = 0; key < 5; ++key)
                p.drawRect(QRectF(2 + key * 2.5 + (row == 1 ? 0.6 : 0), 5 + row * 2, 1.6, 1.3));
        }
        // The space bar under the three rows of keys.
        p.drawRect(QRectF(4.5, 11, 7, 1.2));
    });
}

} // namespace ProgramIcons
