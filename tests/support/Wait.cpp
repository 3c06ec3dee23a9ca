/*
 * Both waits post a marker behind whatever is already pending, either a queued call or a
 * single-shot timer. They then run the event loop through WaitUntil until that marker has run.
 */
#include "support/Wait.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

namespace ordalo::test {

bool WaitForPostedEvents()
{
    QObject mark;
    bool delivered = false;
    QMetaObject::invokeMethod(
        &mark, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    return WaitUntil([&delivered] { return delivered; });
}

bool WaitPastTimers(int ms)
{
    QTimer mark;
    mark.setSingleShot(true);
    mark.setTimerType(Qt::PreciseTimer);
    bool fired = false;
    QObject::connect(&mark, &QTimer::timeout, [&fired] { fired = true; });
    mark.start(ms);
    // The timer's own ms are added so the patience is not spent waiting for the timer itself.
    return WaitUntil([&fired] { return fired; }, ms + kPatience);
}

} // namespace ordalo::test
