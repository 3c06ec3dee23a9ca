#include "TWebBrowser.h"

#include "WebDocumentError.h"
#include "WebEngineBackend.h"
#include "WebProfile.h"
#include "WebScripts.h"

#include <QVBoxLayout>

using namespace ordalo::web;

namespace {

// The caller's callback, or one that raises a failure from the event loop.
WebScriptCallback OrRaise(WebScriptCallback done)
{
    if (done)
        return done;
    return [](const WebScriptResult& result) {
        if (!result.ok)
            throw WebDocumentError("페이지 문서를 다룰 수 없습니다: " + result.error);
    };
}

} // namespace

TWebBrowser::TWebBrowser(QWidget* parent)
    : TWebBrowser(std::make_unique<WebEngineBackend>(SharedWebProfile()), parent)
{
}

TWebBrowser::TWebBrowser(std::unique_ptr<WebBackend> backend, QWidget* parent)
    : QWidget(parent)
    , m_backend(std::move(backend))
{
    m_backend->attach(*this);
    if (QWidget* view = m_backend->widget()) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
    }
}

TWebBrowser::~TWebBrowser() = default;

void TWebBrowser::Navigate(const std::string& url)
{
    m_backend->navigate(url);
}

void TWebBrowser::NavigateToPageFile(const std::string& path)
{
    m_backend->openPageFile(path);
}

std::string TWebBrowser::LocationURL() const
{
    return m_backend->locationUrl();
}

bool TWebBrowser::Busy() const
{
    return m_backend->busy();
}

void TWebBrowser::Stop()
{
    m_backend->stop();
}

bool TWebBrowser::Resizable() const
{
    return m_resizable;
}

void TWebBrowser::SetResizable(bool resizable)
{
    m_resizable = resizable;
}

std::string TWebBrowser::DocumentCookie()
{
    return m_backend->documentCookie();
}

std::string TWebBrowser::DocumentOuterHtml()
{
    return m_backend->documentOuterHtml();
}

void TWebBrowser::RunScript(const std::string& functionBody, WebScriptCallback done)
{
    m_backend->runScript(functionBody, OrRaise(std::move(done)));
}

void TWebBrowser::SetBodyStyle(const std::string& property, const std::string& value, WebScriptCallback done)
{
    m_backend->runScript(BodyStyleScript(property, value), OrRaise(std::move(done)));
}

void TWebBrowser::ClickInputsWithSource(const std::string& src, WebScriptCallback done)
{
    m_backend->runScript(ClickInputsScript(src), OrRaise(std::move(done)));
}

std::vector<WebCookie> TWebBrowser::Cookies() const
{
    return m_backend->cookies();
}

WebBackend& TWebBrowser::Backend()
{
    return *m_backend;
}

// Each handler is copied before the call, so a handler may replace itself.

void TWebBrowser::beforeNavigate(const std::string& url, bool& cancel)
{
    if (auto handler = OnBeforeNavigate2)
        handler(url, cancel);
}

void TWebBrowser::navigateComplete()
{
    if (auto handler = OnNavigateComplete2)
        handler();
}

void TWebBrowser::documentComplete()
{
    if (auto handler = OnDocumentComplete)
        handler();
}

void TWebBrowser::navigateError(const std::string& reason)
{
    if (auto handler = OnNavigateError)
        handler(reason);
}

void TWebBrowser::titleChange(const std::string& text)
{
    if (auto handler = OnTitleChange)
        handler(text);
}

TWebBrowser* TWebBrowser::newWindow(bool& cancel)
{
    TWebBrowser* target = nullptr;
    if (auto handler = OnNewWindow2)
        handler(target, cancel);
    return cancel ? nullptr : target;
}

void TWebBrowser::closeRequested()
{
    if (auto handler = OnWindowClosing)
        handler();
}
