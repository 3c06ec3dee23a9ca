/*
 * Paints a rounded plate in its brush and pen, and keeps a flat tool button that never takes focus
 * stretched over all of it, which shows the caption and takes the clicks.
 */
#include "gui/login/SpeedButtonPlate.h"

#include <QPainter>
#include <QToolButton>

namespace ordalo {

SpeedButtonPlate::SpeedButtonPlate(const QString& caption, const QColor& brush, const QColor& pen, QWidget* parent)
    : QWidget(parent)
    , m_brush(brush)
    , m_pen(pen)
    , m_button(new QToolButton(this))
{
    m_button->setText(caption);
    m_button->setAutoRaise(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"
                                           "QToolButton:pressed { padding-top: 2px; padding-left: 2px; }"));
}

void SpeedButtonPlate::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(m_brush);
    painter.setPen(QPen(m_pen, 1));
    // The corner radius is a quarter of the height, so a 24-pixel plate gets 6-pixel corners; the
    // half-pixel inset keeps the pen's line inside the widget.
    const qreal radius = height() / 4.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void SpeedButtonPlate::resizeEvent(QResizeEvent*)
{
    m_button->setGeometry(rect());
}

} // namespace ordalo
