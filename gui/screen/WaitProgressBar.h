#pragma once

#include <QProgressBar>

// The wait window's progress bar, with the bar's own rules: a position above
// the maximum shows a full bar, a maximum of 0 (or less) an empty one, a
// position below 0 an empty one. (Qt's bar ignores a value outside its range
// and shows a busy bar for an empty range.)
class WaitProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit WaitProgressBar(QWidget* parent = nullptr);

    void SetMax(int max);
    void SetPosition(int position);
    int Max() const { return m_max; }
    int Position() const { return m_position; }

private:
    void apply();

    int m_max = 100;
    int m_position = 0;
};
