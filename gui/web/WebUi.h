#pragma once

class QTimer;
class QWidget;
class TWebBrowser;

// The pop-up browser window's components, and nothing else: the layout
// (BuildWeb) fills them and knows no window; the window carries them and
// binds their events.
struct WebUi {
    TWebBrowser* webStart = nullptr;
    QTimer* Timer1 = nullptr;
};

namespace ordalo::forms {

// Makes the browser pane filling `window` and the timer that closes the
// window once its page has closed it, and gives the window its name, title,
// size and place.
void BuildWeb(WebUi& ui, QWidget& window);

} // namespace ordalo::forms
