#include "platform/app/OuterSize.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ordalo {
namespace {

// Watches the window until the window system has told its frame.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, QSize outer)
        : QObject(&window)
        , m_window(window)
        , m_outer(outer)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        const QWindow* handle = m_window.windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (frame.isNull())
            return false;
        m_window.removeEventFilter(this);
        m_window.resize(m_outer.shrunkBy(frame));
        deleteLater();
        return false;
    }

private:
    QWidget& m_window;
    QSize m_outer;
};

} // namespace

void SetOuterSize(QWidget& window, QSize outer)
{
    window.resize(outer);
    new FrameWatch(window, outer);
}

} // namespace ordalo
