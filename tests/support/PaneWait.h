#pragma once

#include "platform/app/TApplication.h"
#include "platform/app/TForm.h"
#include "platform/web/TWebBrowser.h"
#include "platform/web/WebScriptResult.h"
#include "support/Wait.h"

#include <QTest>

#include <optional>
#include <string>

namespace ordalo::test {

// Gives the application its main form, as the program has one: without it
// the first pop-up window would become the main form.
inline void EnsureMainForm()
{
    static TForm* mainForm = nullptr;
    if (!Application->MainForm())
        Application->CreateForm(mainForm);
}

// How long a pane may take; the engine's first start is slow on a loaded
// machine.
constexpr int kPanePatience = kPatience;

// The pane shows url and is done loading.
inline bool Shows(const TWebBrowser* pane, const std::string& url)
{
    return pane && pane->LocationURL() == url && !pane->Busy();
}

// Opens url in the pane and waits until it shows it.
inline bool Load(TWebBrowser& pane, const std::string& url)
{
    pane.Navigate(url);
    return QTest::qWaitFor([&] { return Shows(&pane, url); }, kPanePatience);
}

// Runs a script in the pane's page and waits for its answer; nothing when
// none came.
inline std::optional<web::WebScriptResult> RunIn(TWebBrowser& pane, const std::string& functionBody)
{
    std::optional<web::WebScriptResult> result;
    pane.RunScript(functionBody, [&](const web::WebScriptResult& r) { result = r; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, kPanePatience))
        return std::nullopt;
    return result;
}

// The script's value as text, or "(error ...)" for a failed one.
inline std::string ValueIn(TWebBrowser& pane, const std::string& functionBody)
{
    const auto result = RunIn(pane, functionBody);
    if (!result)
        return "(no answer)";
    return result->ok ? result->value.toString().toStdString() : "(error " + result->error + ")";
}

} // namespace ordalo::test
