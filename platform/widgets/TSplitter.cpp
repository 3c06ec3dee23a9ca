/*
 * Implements a bar of fixed thickness that resizes one neighbouring widget when dragged. A press
 * records the mouse position and the control's size. Each move sets the control's fixed size to
 * that start size less the distance moved, clamped between MinSize and what the parent leaves. The
 * release raises OnMoved only if a size really changed.
 */
#include "platform/widgets/TSplitter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

int along(Qt::Orientation orientation, const QPoint& point)
{
    // A vertical bar is dragged sideways, so its position along the drag is x; a horizontal bar
    // uses y.
    return orientation == Qt::Vertical ? point.x() : point.y();
}

} // namespace

TSplitter::TSplitter(Qt::Orientation orientation, QWidget* control, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_control(control)
{
    setCursor(orientation == Qt::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    if (orientation == Qt::Vertical)
        setFixedWidth(5);
    else
        setFixedHeight(5);
}

int TSplitter::controlSize() const
{
    if (!m_control)
        return 0;
    return m_orientation == Qt::Vertical ? m_control->width() : m_control->height();
}

int TSplitter::largestControlSize() const
{
    // What the two areas share along the drag, less the bar and the other
    // area's least size.
    const QWidget* area = parentWidget();
    if (!area)
        return controlSize();
    const int shared = (m_orientation == Qt::Vertical ? area->width() : area->height());
    // With a parent 400 wide, a bar of 5 and MinSize 30, the control may reach 365. A parent that
    // is too small still yields MinSize.
    return std::max(MinSize, shared - (m_orientation == Qt::Vertical ? width() : height()) - MinSize);
}

void TSplitter::setControlSize(int size)
{
    if (!m_control)
        return;
    // The upper bound is raised to at least MinSize so clamp never gets a high below its low.
    size = std::clamp(size, MinSize, std::max(MinSize, largestControlSize()));
    if (m_orientation == Qt::Vertical)
        m_control->setFixedWidth(size);
    else
        m_control->setFixedHeight(size);
}

void TSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_control)
        return;
    m_dragging = true;
    m_moved = false;
    // Global positions are used because the bar moves under the mouse during the drag.
    m_pressAt = along(m_orientation, event->globalPosition().toPoint());
    m_sizeAtPress = controlSize();
}

void TSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // The control lies after the bar: moving the bar towards it shrinks it.
    const int moved = along(m_orientation, event->globalPosition().toPoint()) - m_pressAt;
    const int before = controlSize();
    setControlSize(m_sizeAtPress - moved);
    m_moved = m_moved || controlSize() != before;
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    if (m_moved && OnMoved)
        OnMoved(this);
}

void TSplitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}
