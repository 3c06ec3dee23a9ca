#pragma once

#include <QWebEnginePage>

#include <functional>

namespace ordalo::web {

// A WebEngine page that hands the two questions the engine asks while it
// runs (may this navigation go ahead, which page takes this new window) to
// its owner. Both are asked on the engine's own call stack: the answers must
// not raise.
class WebEnginePage final : public QWebEnginePage {
public:
    using NavigationQuestion = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;
    using NewWindowQuestion = std::function<QWebEnginePage*()>;

    WebEnginePage(QWebEngineProfile* profile, QObject* parent, NavigationQuestion mayNavigate, NewWindowQuestion newWindow);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    NavigationQuestion m_mayNavigate;
    NewWindowQuestion m_newWindow;
};

} // namespace ordalo::web
