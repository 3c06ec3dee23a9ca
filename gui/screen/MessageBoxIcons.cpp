/*
 * Paints the message box's pictures into a transparent 32-pixel pixmap with antialiasing.
 * MessageBoxPicture picks a painting routine by number, and the routines combine a round badge, a
 * bold centred mark and shapes of their own.
 */
#include "gui/screen/MessageBoxIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ordalo {
namespace {

constexpr int kSize = 32;

void drawBadge(QPainter& painter, const QColor& fill, const QColor& rim)
{
    painter.setPen(QPen(rim, 2));
    painter.setBrush(fill);
    // The circle is inset by 2, so the 2-pixel rim stays inside the square: it spans 2 to 30, and
    // its stroke reaches from 1 to 31.
    painter.drawEllipse(QRectF(2, 2, kSize - 4, kSize - 4));
}

void drawMark(QPainter& painter, const QColor& colour, const QString& mark, QRectF box = QRectF(0, 0, kSize, kSize))
{
    QFont font("DejaVu Sans");
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, mark);
}

void drawStop(QPainter& painter)
{
    drawBadge(painter, QColor(200, 0, 0), QColor(120, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // A white bar 16 by 6, centred at x 16 and y 16 (8 + 8, 13 + 3), across the middle of the red
    // badge.
    painter.drawRect(QRectF(8, 13, 16, 6));
}

void drawWarning(QPainter& painter)
{
    const QPolygonF triangle({QPointF(16, 2), QPointF(30, 29), QPointF(2, 29)});
    painter.setPen(QPen(QColor(90, 70, 0), 2));
    painter.setBrush(QColor(255, 210, 0));
    painter.drawPolygon(triangle);
    // The mark's box starts 6 pixels down, so the exclamation mark sits in the lower, wider part
    // of the triangle.
    drawMark(painter, QColor(220, 0, 0), QStringLiteral("!"), QRectF(0, 6, kSize, kSize - 6));
}

void drawKey(QPainter& painter)
{
    const QColor gold(200, 150, 20);
    painter.setPen(QPen(QColor(110, 80, 0), 1.5));
    painter.setBrush(gold);
    QPainterPath key;
    key.addEllipse(QRectF(2, 9, 14, 14));
    key.addRect(QRectF(14, 14, 16, 4));
    key.addRect(QRectF(22, 18, 3, 5));
    key.addRect(QRectF(27, 18, 3, 6));
    // simplified() merges the ring, the shaft and both teeth into one outline, so the overlapping
    // shapes draw with a single rim.
    painter.drawPath(key.simplified());
    painter.setBrush(Qt::white);
    // This is the hole in the key's bow, painted after the outline so it covers the gold fill.
    painter.drawEllipse(QRectF(6, 13, 5, 6));
}

} // namespace

QPixmap MessageBoxPicture(int number)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (number) {
    case 1:
        drawBadge(painter, QColor(0, 150, 60), QColor(0, 90, 30));
        drawMark(painter, Qt::white, QStringLiteral("?"));
        break;
    case 2: drawStop(painter); break;
    case 3: drawWarning(painter); break;
    case 4:
        drawBadge(painter, QColor(250, 250, 225), QColor(128, 128, 0));
        drawMark(painter, QColor(128, 128, 0), QStringLiteral("!"));
        break;
    case 5:
        drawBadge(painter, QColor(230, 238, 255), QColor(0, 0, 200));
        drawMark(painter, QColor(0, 0, 220), QStringLiteral("i"));
        break;
    // Any number outside 1 to 5, including 0 and negatives, gets the key.
    default: drawKey(painter); break;
    }
    return picture;
}

} // namespace ordalo
