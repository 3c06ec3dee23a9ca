#pragma once

#include <exception>

class QObject;

// Raises an error again from the event loop, once the widget that caught it
// has put itself back in order. Used where an error (a failed post) happens
// in the middle of Qt's own handling of an input event, which must not be
// unwound; the application's event dispatch then shows it like any other
// error that a handler did not catch.
void RaiseLater(QObject* context, std::exception_ptr error);

// The errors of a widget's draw handler. Qt's painting must not be unwound:
// an error of the handler is kept while the paint goes on, and the first of a
// paint is raised from the event loop once the paint is over. A fault that
// stays is raised once, not at every paint: after a raise, nothing more is
// raised until a paint runs without an error.
class DeferredDrawError {
public:
    explicit DeferredDrawError(QObject* context)
        : m_context(context)
    {
    }

    // Runs the handler; false when it raised its error.
    template <class Handler>
    bool run(Handler&& handler)
    {
        try {
            handler();
            return true;
        } catch (...) {
            if (!m_error)
                m_error = std::current_exception();
            return false;
        }
    }

    // To be called when a paint of the widget is over.
    void paintEnded();

private:
    QObject* m_context;
    std::exception_ptr m_error; // the first error of the paint under way
    bool m_raised = false;      // raised, and no paint has run clean since
};
