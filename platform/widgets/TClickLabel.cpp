#include "platform/widgets/TClickLabel.h"

#include <QMouseEvent>

TClickLabel::TClickLabel(QWidget* parent)
    : TwLabel(parent)
{
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    TwLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}
