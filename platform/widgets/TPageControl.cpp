#include "platform/widgets/TPageControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

// The tabs of a TPageControl: the user's inputs are handed to the page
// control, which tells them from the program's page changes.
class TPageControlTabs : public QTabBar {
public:
    explicit TPageControlTabs(TPageControl& pages)
        : QTabBar(&pages)
        , m_pages(pages)
    {
    }

    int TabWidth = 0;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        if (TabWidth > 0)
            size.setWidth(TabWidth);
        return size;
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pages.userInput([&] { QTabBar::mousePressEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_pages.userInput([&] { QTabBar::mouseReleaseEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        m_pages.userInput([&] { QTabBar::keyPressEvent(event); });
    }
    void wheelEvent(QWheelEvent* event) override
    {
        m_pages.userInput([&] { QTabBar::wheelEvent(event); });
    }

private:
    TPageControl& m_pages;
};

TPageControl::TPageControl(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new TPageControlTabs(*this));
}

void TPageControl::SetActivePageIndex(int index)
{
    setCurrentIndex(index);
}

void TPageControl::SetTabWidth(int width)
{
    static_cast<TPageControlTabs*>(tabBar())->TabWidth = width;
    tabBar()->updateGeometry();
}

void TPageControl::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab and Ctrl+PageDown turn the pages.
    userInput([&] { QTabWidget::keyPressEvent(event); });
}

template <class Input>
void TPageControl::userInput(Input input)
{
    const int before = currentIndex();
    input();
    // Qt has finished with the input by now, so the handler may do anything,
    // even turn the page again or end with an error.
    if (currentIndex() != before && OnChange)
        OnChange(this);
}
