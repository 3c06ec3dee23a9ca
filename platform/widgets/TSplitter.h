#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

// A splitter bar between two areas laid out side by side (or one above the
// other). Dragging it resizes Control, the area it stands against: the one
// at its right (Qt::Vertical bar) or below it (Qt::Horizontal bar), whose
// size the layout keeps fixed; the area on the other side takes the rest.
// Neither area gets smaller than MinSize. OnMoved runs once the drag ends.
// Hiding the bar hides only the bar.
class TSplitter : public QWidget {
    Q_OBJECT

public:
    TSplitter(Qt::Orientation orientation, QWidget* control, QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return m_orientation; }
    QWidget* Control() const { return m_control; }
    int MinSize = 30;

    std::function<void(QObject* Sender)> OnMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The control's size along the drag, and its largest allowed value.
    int controlSize() const;
    int largestControlSize() const;
    void setControlSize(int size);

    Qt::Orientation m_orientation;
    QPointer<QWidget> m_control;
    bool m_dragging = false;
    bool m_moved = false;
    int m_pressAt = 0; // the mouse's position along the drag at the press
    int m_sizeAtPress = 0;
};
