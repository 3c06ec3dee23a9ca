#pragma once

#include "gui/web/WebUi.h"
#include "platform/app/TForm.h"

#include <string>

// The pop-up browser window: a plain top-level window holding one browser
// pane, in which the windows that the pages of the HOME pane open are shown
// (the shared window frmWeb), and the windows that pages of a pop-up window
// open (each a window of its own, owned by the window whose page opened it
// and freed with it).
//
// A window closes when the user closes it, or when its pane stops showing
// (the page closed its window): Timer1 looks every 100 ms. Every closed
// window frees itself, and clears frmWeb, whichever window it is. Its
// components (WebUi) are laid out beside it (Unit_Web_layout.cpp); the window binds their
// events in its constructor.
//
// At most kMaxWindows pop-up windows are in being at once: a page that asks
// for a further window gets none, so that pages opening windows in a loop
// cannot use up the memory.
// User-interface thread only.
class TfrmWeb : public TForm, public WebUi {
    Q_OBJECT

public:
    static constexpr int kMaxWindows = 5;

    // A window owned by Owner (freed with it), or by whoever makes it.
    explicit TfrmWeb(QWidget* Owner = nullptr);
    ~TfrmWeb() override;

    // Fewer than kMaxWindows pop-up windows are in being.
    static bool MayOpenAnother();

    void Timer1Timer(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action);
    void webStartTitleChange(QObject* Sender, const std::string& Text);
    void webStartNewWindow2(QObject* Sender, TWebBrowser*& ppDisp, bool& Cancel);
};

// The shared pop-up window, or nothing while none is open.
extern TfrmWeb* frmWeb;

namespace ordalo {

// The pane that takes a window which a page of the HOME pane opens: that of
// the shared pop-up window frmWeb, made (owned by the application) when none
// is open, and shown. An open window's page is replaced. Nothing when no
// window is open and no further one may be.
TWebBrowser* SharedWebWindowPane();

} // namespace ordalo
