#include "gui/screen/WaitIcons.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

namespace ordalo {

QPixmap WaitArrows(const QColor& colour)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(16, 16);
    const qreal radius = 11;
    for (int arrow = 0; arrow < 3; ++arrow) {
        const qreal start = arrow * 120.0;
        painter.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree.
        painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                        static_cast<int>(start * 16), 80 * 16);
        const qreal tip = qDegreesToRadians(start + 80.0);
        const QPointF at(centre.x() + radius * qCos(tip), centre.y() - radius * qSin(tip));
        const QPointF along(-qSin(tip), -qCos(tip)); // the arc's direction at its end
        const QPointF across(qCos(tip), -qSin(tip));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF({at + along * 6, at + across * 5, at - across * 5}));
    }
    return picture;
}

} // namespace ordalo
