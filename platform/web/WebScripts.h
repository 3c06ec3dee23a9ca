#pragma once

#include "WebScriptResult.h"

#include <QString>

#include <string>

namespace ordalo::web {

// The scripts the panes run in their pages. Text from outside (an address to
// look for, a style value) enters a script only as a quoted string literal.

// A string literal of the script language holding text (UTF-8) as it stands.
std::string ScriptString(const std::string& text);

// Wraps the body of a function so that the page answers with its return value
// or with the error it raised; read the answer with ScriptResultOf.
QString GuardedScript(const std::string& functionBody);
WebScriptResult ScriptResultOf(const QVariant& answer);

// Presses every input element of the document's body whose picture address
// (its src, as the browser reports it) equals src exactly; returns how many.
std::string ClickInputsScript(const std::string& src);
// Sets one property of the body's style ("overflowY", "border", ...).
std::string BodyStyleScript(const std::string& property, const std::string& value);
// Starts a navigation of the page's window to url, as a link of the page would.
std::string NavigateScript(const std::string& url);

} // namespace ordalo::web
