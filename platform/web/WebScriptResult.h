#pragma once

#include <QVariant>

#include <functional>
#include <string>

namespace ordalo::web {

// What a script run in a pane's page gave back: its return value, or the
// error it raised (a page without a body, a missing element, ...).
struct WebScriptResult {
    bool ok = false;
    QVariant value;
    std::string error;
};

using WebScriptCallback = std::function<void(const WebScriptResult&)>;

} // namespace ordalo::web
