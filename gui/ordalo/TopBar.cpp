#include "gui/ordalo/Ordalo.h"

#include "foundation/MD_Const.h"
#include "foundation/RequiredSetting.h"
#include "foundation/SiteSettings.h"
#include "gui/ordalo/TopBarButtons.h"
#include "ordering/LegalSiteAddress.h"
#include "ordering/NoticeText.h"
#include "ordering/TopBarMenus.h"
#include "platform/system/HttpAddress.h"
#include "platform/system/StartProgram.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TPageControl.h"

#include <QFrame>
#include <QMenu>
#include <QRandomGenerator>
#include <QToolButton>

#include <algorithm>
#include <span>

namespace {

using Key = ordalo::SiteSettings::Key;

std::string SiteValue(Key key)
{
    return ordalo::siteSettings().value(key);
}

// Outside pages open in the outside browser; nothing waits for it and a
// browser that cannot start is not reported.
void OpenOutside(const std::string& url)
{
    ordalo::OpenOutsidePage(IEPath, url);
}

// An address of the mall's login reply (a notice's, the banner's) opens in
// the pane only when it is a web page, and an empty one as a blank page; a
// script or a local file opens nothing.
void OpenReplyAddress(TWebBrowser& pane, const std::string& url)
{
    if (url.empty() || ordalo::IsHttpAddress(url))
        pane.Navigate(url);
}

} // namespace

void TfrmOrdalo::spCartClick(QObject* Sender)
{
    const std::span<const ordalo::forms::TopBarButton> buttons = ordalo::forms::TopBarButtons();
    const auto entry = std::find_if(buttons.begin(), buttons.end(), [&](const ordalo::forms::TopBarButton& b) {
        return Sender && this->*b.button.member == Sender;
    });
    const bool pressed = entry != buttons.end();

    if (pressed && entry->page) {
        webStart->Navigate(MallUrl + entry->page);
    } else if (pressed && entry->menu) {
        // Below the button: the window's left plus the button's, the bar's
        // top on the screen plus the button's lower edge.
        const QToolButton* shower = this->*entry->button.member;
        const int top = pnlTop->mapToGlobal(QPoint(0, 0)).y();
        (this->*entry->menu->member)->popup(QPoint(x() + shower->x(), top + shower->y() + shower->height()));
    } else if (Sender == spRemote) {
        if (const auto agent = ordalo::RequiredSiteValue(Key::AgentUrl))
            OpenOutside(*agent + "/QuvoAppAgentSetup.exe");
    } else if (Sender == lbAdv) {
        OpenReplyAddress(*webStart, AdUrls.at(static_cast<std::size_t>(AdIndex)));
    } else if (Sender == spTop) {
        OpenReplyAddress(*webStart, BannerUrl);
    }

    // Whatever was pressed, the HOME page shows alone.
    pcDrug->SetActivePageIndex(0);
    ShowCatalogueAreas(false);
}

void TfrmOrdalo::pmItemClick(QObject* Sender)
{
    const std::string name = Sender ? Sender->objectName().toStdString() : std::string();
    for (const ordalo::TopBarMenu& menu : ordalo::TopBarMenus()) {
        for (const ordalo::TopBarMenuItem& item : menu.items) {
            if (item.name != name)
                continue;
            if (item.target == ordalo::MenuTarget::MallPage)
                webStart->Navigate(MallUrl + item.path);
            else if (const auto legal = ordalo::RequiredSiteValue(Key::LegalUrl))
                OpenOutside(ordalo::LegalSiteUrl(*legal, UserChk.User_ID, UserChk.User_NM, UserChk.EMail,
                                                 SiteValue(Key::MallDomain)));
            return;
        }
    }
}

void TfrmOrdalo::tmAdvTimer(QObject*)
{
    // The notice has left the panel on the left: the next one starts at its
    // right edge.
    if (lbAdv->width() + AdPos <= 0)
        PickNotice();
    --AdPos;
    lbAdv->move(AdPos, lbAdv->y());
}

void TfrmOrdalo::PickNotice()
{
    // Any of the notices, the same one possibly twice in a row; the welcome
    // text of entry 0 while there is none.
    AdIndex = AdCount > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(AdCount)) : 0;
    AdCurrent = AdTexts.at(static_cast<std::size_t>(AdIndex));
    lbAdv->SetCaption(ordalo::TickerCaption(AdCurrent));
    lbAdv->adjustSize();
    AdPos = pnlAdv->width();
}
