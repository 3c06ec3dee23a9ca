#pragma once

#include <QTest>

#include <chrono>

namespace ordalo::test {

// How long a test waits for what it expects before it fails. The sanitizer
// build on a machine busy with other builds and tests can take this long; a
// test that passes waits only as long as its condition takes.
constexpr int kPatience = 120000; // ms
constexpr std::chrono::milliseconds kPatienceTime{kPatience};

// Runs the event loop until the condition holds; false when it still does
// not once the patience is out.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition condition, int patience = kPatience)
{
    return QTest::qWaitFor(condition, patience);
}

// Runs the event loop until every event posted so far (queued calls,
// reports left for the event loop) has been delivered: whatever they were
// going to do has been done.
[[nodiscard]] bool WaitForPostedEvents();

// Runs the event loop until a timer of `ms` started now has fired. The
// event loop fires timers in the order they fall due, so every timer due by
// then has fired before it however slowly the machine runs: a timed event
// that must not come would have come.
[[nodiscard]] bool WaitPastTimers(int ms);

} // namespace ordalo::test
