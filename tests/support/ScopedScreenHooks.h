#pragma once

#include "foundation/ScreenHooks.h"

namespace ordalo::test {

// The screen's hooks for one test to fake: the table as it stood is put back
// when this goes.
class ScopedScreenHooks {
public:
    ScopedScreenHooks()
        : m_saved(screenHooks())
    {
    }
    ~ScopedScreenHooks() { screenHooks() = m_saved; }
    ScopedScreenHooks(const ScopedScreenHooks&) = delete;
    ScopedScreenHooks& operator=(const ScopedScreenHooks&) = delete;

    ScreenHooks* operator->() const { return &screenHooks(); }

private:
    ScreenHooks m_saved;
};

} // namespace ordalo::test
