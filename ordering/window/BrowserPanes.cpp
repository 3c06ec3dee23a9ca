#include "ordering/window/Ordalo.h"

void TfrmOrdalo::ShowBanner(const std::string&, int, int, int)
{
    // Not built yet: the banner of the top bar.
}

void TfrmOrdalo::webStartTitleChange(QObject*, const std::string&)
{
    // Not built yet: the HOME tab's caption.
}

void TfrmOrdalo::webStartNewWindow2(QObject*, TWebBrowser*&, bool&)
{
    // Not built yet: the pop-up window of the HOME pane.
}

void TfrmOrdalo::wbAddTopBeforeNavigate2(QObject*, const std::string&, bool&)
{
    // Not built yet: banner clicks.
}

void TfrmOrdalo::wbAddTopDocumentComplete(QObject*)
{
    // Not built yet: the banner without scroll bars.
}

void TfrmOrdalo::webContNewWindow2(QObject*, TWebBrowser*&, bool&)
{
    // Not built yet: the detail pane opens no windows.
}

void TfrmOrdalo::webContDocumentComplete(QObject*)
{
    // Not built yet: the detail page without a border.
}
