#pragma once

#include <exception>

class QObject;

// Raises an error again from the event loop, once the widget that caught it
// has put itself back in order. Used where an error (a failed post) happens
// in the middle of Qt's own handling of an input event, which must not be
// unwound; the application's event dispatch then shows it like any other
// error that a handler did not catch.
void RaiseLater(QObject* context, std::exception_ptr error);
