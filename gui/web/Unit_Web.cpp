#include "gui/web/Unit_Web.h"

#include "platform/app/TApplication.h"
#include "platform/web/TWebBrowser.h"

#include <QTimer>

TfrmWeb* frmWeb = nullptr;

namespace {

// Pop-up windows in being, the closed ones not yet freed included.
int openWindows = 0;

} // namespace

TfrmWeb::TfrmWeb(QWidget* Owner)
    : TForm(Owner)
{
    ++openWindows;
    ordalo::forms::BuildWeb(*this, *this);
    OnClose = [this](QObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    webStart->OnTitleChange = [this](const std::string& Text) { webStartTitleChange(webStart, Text); };
    webStart->OnNewWindow2 = [this](TWebBrowser*& ppDisp, bool& Cancel) {
        webStartNewWindow2(webStart, ppDisp, Cancel);
    };
    // The page closes its window: the pane stops showing, and Timer1 closes
    // the window.
    webStart->OnWindowClosing = [this] { webStart->hide(); };
}

TfrmWeb::~TfrmWeb()
{
    --openWindows;
}

bool TfrmWeb::MayOpenAnother()
{
    return openWindows < kMaxWindows;
}

void TfrmWeb::Timer1Timer(QObject*)
{
    // The pane lives as long as the window; the page hides it when it closes
    // its window.
    if (!webStart->isVisible())
        close();
}

void TfrmWeb::FormClose(QObject*, TCloseAction& Action)
{
    frmWeb = nullptr;
    Action = TCloseAction::caFree;
    // Nothing more to look at until the window is gone.
    Timer1->stop();
}

void TfrmWeb::webStartTitleChange(QObject*, const std::string& Text)
{
    setWindowTitle(QString::fromStdString(Text));
}

void TfrmWeb::webStartNewWindow2(QObject*, TWebBrowser*& ppDisp, bool& Cancel)
{
    if (!MayOpenAnother()) {
        Cancel = true;
        return;
    }
    auto* popup = new TfrmWeb(this);
    popup->DoCreate();
    ppDisp = popup->webStart;
    popup->show();
}

namespace ordalo {

TWebBrowser* SharedWebWindowPane()
{
    if (!frmWeb) {
        if (!TfrmWeb::MayOpenAnother())
            return nullptr;
        Application->CreateForm(frmWeb);
    }
    frmWeb->show();
    return frmWeb->webStart;
}

} // namespace ordalo
