#include "platform/app/OuterSize.h"

#include <QTimer>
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
    // The frame can become known with any event of the window (its
    // activation, say, when the window system framed it after its last move),
    // so each asks until it has.
    bool eventFilter(QObject*, QEvent*) override
    {
        const QWindow* handle = m_window.windowHandle();
        const QMargins frame = handle ? handle->frameMargins() : QMargins();
        if (frame.isNull())
            return false;
        // Not inside the event at hand, which may be a paint.
        m_window.removeEventFilter(this);
        QTimer::singleShot(0, &m_window,
                           [window = &m_window, inside = m_outer.shrunkBy(frame)] { window->resize(inside); });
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
