#pragma once

#include <QWebEnginePage>

#include <functional>

class QWebEngineNewWindowRequest;

namespace ordalo::web {

// A WebEngine page that hands the two questions the engine asks while it
// runs (may this navigation go ahead, which page takes the new window asked
// for this address) to its owner. Both are asked on the engine's own call
// stack: the answers must not raise. An answer may give the page new
// questions (another owner): the one asked finishes first.
class WebEnginePage final : public QWebEnginePage {
public:
    using NavigationQuestion = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;
    // requested: the address the engine names for the new window;
    // userInitiated: the user's click asked for it. Nothing opens no window.
    using NewWindowQuestion = std::function<QWebEnginePage*(const QUrl& requested, bool userInitiated)>;

    // Answers nothing until setQuestions: every navigation is refused and no
    // window opens.
    WebEnginePage(QWebEngineProfile* profile, QObject* parent);

    void setQuestions(NavigationQuestion mayNavigate, NewWindowQuestion newWindow);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // Gives no page: every new window is decided in newWindowRequested, which
    // the engine sends next with the address asked for; a page given here
    // would be made before anyone knew that address.
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    void answerNewWindow(QWebEngineNewWindowRequest& request);

    NavigationQuestion m_mayNavigate;
    NewWindowQuestion m_newWindow;
};

} // namespace ordalo::web
