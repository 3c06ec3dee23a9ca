#include "platform/widgets/TDBGridMarkerHeader.h"

#include "platform/db/TADOQuery.h"
#include "platform/widgets/TRealDBGrid.h"

#include <QPainter>
#include <QStyleOptionButton>

TDBGridMarkerHeader::TDBGridMarkerHeader(TRealDBGrid& grid)
    : QHeaderView(Qt::Vertical, &grid)
    , m_grid(grid)
{
    setSectionsClickable(true);
}

void TDBGridMarkerHeader::setMarkerWidth(int width)
{
    m_width = width;
    updateGeometry();
}

QSize TDBGridMarkerHeader::sizeHint() const
{
    return {m_width, QHeaderView::sizeHint().height()};
}

void TDBGridMarkerHeader::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    m_drawErrors.paintEnded();
}

void TDBGridMarkerHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    TDrawMarkerInfo marker;
    marker.Row = logicalIndex;
    marker.Background = palette().color(QPalette::Button);
    marker.FontColor = palette().color(QPalette::ButtonText);
    TADOQuery* query = m_grid.DataSet();
    if (m_grid.OnDrawMarker && query && query->Active()) {
        TADOQuery::TRowPeek peek(*query, logicalIndex);
        m_drawErrors.run([&] { m_grid.OnDrawMarker(&m_grid, marker); });
    }
    painter->save();
    painter->fillRect(rect, marker.Background);
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    QStyleOptionButton box;
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    box.rect = QRect(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    box.state = QStyle::State_Enabled | (marker.Value ? QStyle::State_On : QStyle::State_Off);
    box.palette = palette();
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
    if (!marker.Text.empty()) {
        painter->setPen(marker.FontColor);
        painter->drawText(rect, Qt::AlignCenter, QString::fromStdString(marker.Text));
    }
    painter->restore();
}
