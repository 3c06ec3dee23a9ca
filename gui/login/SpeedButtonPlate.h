#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;

namespace ordalo {

// A rounded rectangle with a flat, transparent speed button lying on it:
// the button shows only its caption, the plate gives it its shape. Like a
// speed button, it never takes the keyboard focus.
class SpeedButtonPlate : public QWidget {
    Q_OBJECT

public:
    SpeedButtonPlate(const QString& caption, const QColor& brush, const QColor& pen, QWidget* parent);

    QToolButton* Button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_brush;
    QColor m_pen;
    QToolButton* m_button = nullptr;
};

} // namespace ordalo
