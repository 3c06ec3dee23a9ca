#pragma once

#include "platform/widgets/DeferredError.h"

#include <QHeaderView>

class TRealDBGrid;

// The grid's marker column: one check box per row, drawn as OnDrawMarker
// says for that row.
class TDBGridMarkerHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit TDBGridMarkerHeader(TRealDBGrid& grid);

    void setMarkerWidth(int width);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TRealDBGrid& m_grid;
    int m_width = 22;
    mutable DeferredDrawError m_drawErrors{this};
};
