#include "gui/ordalo/Ordalo.h"

#include "foundation/MD_Const.h"
#include "foundation/SiteSettings.h"
#include "gui/web/Unit_Web.h"
#include "ordering/BannerPage.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"

#include <QToolButton>

#include <utility>

namespace {

// The banner pane's code, the one pane ShowBanner is asked to fill.
constexpr int kBannerPane = 1;

} // namespace

void TfrmOrdalo::ShowBanner(const std::string& Path, int Width, int Height, int Target)
{
    if (Target != kBannerPane)
        return;
    // A banner that is no web address, or a page that cannot be written,
    // leaves the banner unshown; the start-up goes on.
    const auto page = ordalo::BannerPageAddress(
        Path, Width, Height, BannerUrl, ordalo::siteSettings().value(ordalo::SiteSettings::Key::FlashHost), ProgramDir);
    if (!page)
        return;
    wbAddTop->SetResizable(false);
    m_bannerPageAsked = true;
    if (page->pageFile)
        wbAddTop->NavigateToPageFile(page->address);
    else
        wbAddTop->Navigate(page->address);
    wbAddTop->show();
}

void TfrmOrdalo::webStartTitleChange(QObject*, const std::string& Text)
{
    const bool welcome = Text.find("Ordalo에 오신것을 환영합니다") != std::string::npos;
    pcDrug->setTabText(0, QString::fromStdString(welcome ? std::string("HOME") : Text));
}

void TfrmOrdalo::webStartNewWindow2(QObject*, TWebBrowser*& ppDisp, bool&)
{
    ppDisp = ordalo::SharedWebWindowPane();
}

void TfrmOrdalo::wbAddTopBeforeNavigate2(QObject*, const std::string&, bool& Cancel)
{
    // The banner's own page opens in the banner pane, whenever the pane asks.
    if (std::exchange(m_bannerPageAsked, false))
        return;
    // Once the start-up is done, whatever the banner would open goes to the
    // HOME pane instead.
    if (BannerReady && !BannerUrl.empty()) {
        Cancel = true;
        spCartClick(spTop);
    }
}

void TfrmOrdalo::wbAddTopDocumentComplete(QObject*)
{
    wbAddTop->SetBodyStyle("overflowY", "hidden");
    wbAddTop->SetBodyStyle("overflowX", "hidden");
}

void TfrmOrdalo::webContNewWindow2(QObject*, TWebBrowser*&, bool& Cancel)
{
    Cancel = true;
}

void TfrmOrdalo::webContDocumentComplete(QObject*)
{
    webCont->SetBodyStyle("border", "none");
}
