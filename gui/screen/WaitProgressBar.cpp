#include "gui/screen/WaitProgressBar.h"

#include <algorithm>

WaitProgressBar::WaitProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    apply();
}

void WaitProgressBar::SetMax(int max)
{
    m_max = max;
    apply();
}

void WaitProgressBar::SetPosition(int position)
{
    m_position = position;
    apply();
}

void WaitProgressBar::apply()
{
    if (m_max <= 0) {
        setRange(0, 1);
        setValue(0);
        return;
    }
    setRange(0, m_max);
    setValue(std::clamp(m_position, 0, m_max));
}
