// The main window's events, every one bound to its handler in one place.

#include "gui/ordalo/Ordalo.h"

#include "gui/ordalo/CataloguePages.h"
#include "gui/ordalo/TOrdaloEvent.h"
#include "gui/ordalo/TopBarButtons.h"
#include "platform/db/TADOQuery.h"
#include "platform/ftp/TNMFTP.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TSplitter.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

void TfrmOrdalo::BindEvents()
{
    // The window's own.
    OnCreate = Bind(*this, &TfrmOrdalo::FormCreate);
    OnShow = Bind(*this, &TfrmOrdalo::FormShow);
    OnActivate = Bind(*this, &TfrmOrdalo::FormActivate);
    OnKeyDown = Bind(*this, &TfrmOrdalo::FormKeyDown);
    OnResize = Bind(*this, &TfrmOrdalo::FormResize);
    OnCloseQuery = Bind(*this, &TfrmOrdalo::FormCloseQuery);
    OnClose = Bind(*this, &TfrmOrdalo::FormClose);
    OnDestroy = Bind(*this, &TfrmOrdalo::FormDestroy);
    Splitter1->OnMoved = Bind(*this, &TfrmOrdalo::Splitter1Moved);

    // Queries and the file-server client.
    sqlCart->BeforePost = [this](TADOQuery& dataSet) { sqlCartBeforePost(dataSet); };
    sqlCart->AfterPost = [this](TADOQuery& dataSet) { sqlCartAfterPost(dataSet); };
    sqlCartMain->OnCalcFields = [this](TADOQuery& dataSet) { sqlCartMainCalcFields(dataSet); };
    NMFTP1->OnPacketRecvd = [this](std::int64_t total, std::int64_t received) { NMFTP1PacketRecvd(total, received); };

    // Top bar: every speed button but spEnd runs spCartClick, as does every
    // menu item pmItemClick; a right click on a button with a menu shows the
    // menu at the mouse; a click on the notice or on the cart outcome is one
    // on the top bar.
    for (const ordalo::forms::TopBarButton& entry : ordalo::forms::TopBarButtons()) {
        QToolButton* sp = this->*entry.button.member;
        if (sp == spEnd)
            connect(sp, &QToolButton::clicked, this, [this, sp] { spEndClick(sp); });
        else
            connect(sp, &QToolButton::clicked, this, [this, sp] { spCartClick(sp); });
        if (entry.menu) {
            QMenu* menu = this->*entry.menu->member;
            for (QAction* action : menu->actions())
                connect(action, &QAction::triggered, this, [this, action] { pmItemClick(action); });
            connect(sp, &QWidget::customContextMenuRequested, menu,
                    [menu, sp](const QPoint& at) { menu->popup(sp->mapToGlobal(at)); });
        }
    }
    lbAdv->OnClick = Bind(*this, &TfrmOrdalo::spCartClick);
    lbCartInfo->OnClick = Bind(*this, &TfrmOrdalo::spCartClick);
    connect(tmAdv, &QTimer::timeout, this, [this] { tmAdvTimer(tmAdv); });

    // Browser panes, which pass no sender.
    webData->OnNavigateComplete2 = BindSender(*this, webData, &TfrmOrdalo::webDataNavigateComplete2);
    webData->OnDocumentComplete = BindSender(*this, webData, &TfrmOrdalo::webDataDocumentComplete);
    wbAddTop->OnBeforeNavigate2 = BindSender(*this, wbAddTop, &TfrmOrdalo::wbAddTopBeforeNavigate2);
    wbAddTop->OnDocumentComplete = BindSender(*this, wbAddTop, &TfrmOrdalo::wbAddTopDocumentComplete);
    webStart->OnTitleChange = BindSender(*this, webStart, &TfrmOrdalo::webStartTitleChange);
    webStart->OnNewWindow2 = BindSender(*this, webStart, &TfrmOrdalo::webStartNewWindow2);
    webCont->OnNewWindow2 = BindSender(*this, webCont, &TfrmOrdalo::webContNewWindow2);
    webCont->OnDocumentComplete = BindSender(*this, webCont, &TfrmOrdalo::webContDocumentComplete);

    // Catalogue: the page control, the debug button, the two group boxes
    // (a handler each) and each list page's list and filter panel, whose
    // handlers tell the tabs apart by their Sender.
    pcDrug->OnChange = Bind(*this, &TfrmOrdalo::pcDrugChange);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    cmbItem0->OnCloseUp = Bind(*this, &TfrmOrdalo::cmbItem0CloseUp);
    cmbItem2->OnCloseUp = Bind(*this, &TfrmOrdalo::cmbItem2CloseUp);
    for (int index = 1; const std::optional<ordalo::CataloguePage> page = ordalo::PageAt(*this, index); ++index) {
        TRealDBGrid* grid = page->grid();
        grid->OnDblClick = Bind(*this, &TfrmOrdalo::rgListDblClick);
        grid->OnKeyDown = Bind(*this, &TfrmOrdalo::rgListKeyDown);
        grid->OnColumnTitleClick = Bind(*this, &TfrmOrdalo::rgListColumnTitleClick);
        grid->OnDrawCell = Bind(*this, &TfrmOrdalo::rgListDrawCell);
        grid->OnRowChange = Bind(*this, &TfrmOrdalo::rgListRowChange);
        if (page->tabKey().empty())
            continue;
        page->category()->OnCloseUp = Bind(*this, &TfrmOrdalo::cmbItem1CloseUp);
        page->price()->OnCloseUp = Bind(*this, &TfrmOrdalo::cmbPriceCloseUp);
        page->seller()->OnCloseUp = Bind(*this, &TfrmOrdalo::cmbSellerCloseUp);
        page->edit()->OnKeyDown = Bind(*this, &TfrmOrdalo::edItemKeyDown);
        page->edit()->OnEnter = Bind(*this, &TfrmOrdalo::edItemEnter);
        page->edit()->OnExit = Bind(*this, &TfrmOrdalo::edItemExit);
        // Queued: told once the edit has finished taking what did go in.
        TwEdit* edit = page->edit();
        const auto rejected = [this, edit] { edItemInputRejected(edit); };
        connect(edit, &QLineEdit::inputRejected, this, rejected, Qt::QueuedConnection);
        QToolButton* search = page->search();
        connect(search, &QToolButton::clicked, this, [this, search] { btSearchClick(search); });
    }

    // Cart area: the summary and the lines of the chosen supplier.
    connect(btOrder, &QPushButton::clicked, this, [this] { btOrderClick(btOrder); });
    connect(btDel, &QPushButton::clicked, this, [this] { btDelClick(btDel); });
    connect(btReFresh, &QPushButton::clicked, this, [this] { btReFreshClick(btReFresh); });
    rgCart->OnDrawMarker = Bind(*this, &TfrmOrdalo::rgCartDrawMarker);
    rgCart->OnMarkerClick = Bind(*this, &TfrmOrdalo::rgCartMarkerClick);
    rgCart->OnRowChange = Bind(*this, &TfrmOrdalo::rgCartRowChange);
    connect(btAmountEdit, &QPushButton::clicked, this, [this] { btAmountEditClick(btAmountEdit); });
    connect(btItemDel, &QPushButton::clicked, this, [this] { btItemDelClick(btItemDel); });
    rgSelCart->OnDblClick = Bind(*this, &TfrmOrdalo::rgSelCartDblClick);
    rgSelCart->OnExit = Bind(*this, &TfrmOrdalo::rgSelCartExit);
    rgSelCart->OnKeyDown = Bind(*this, &TfrmOrdalo::rgSelCartKeyDown);
    rgSelCart->OnColumnTitleClick = Bind(*this, &TfrmOrdalo::rgSelCartColumnTitleClick);
    rgSelCart->OnDrawMarker = Bind(*this, &TfrmOrdalo::rgSelCartDrawMarker);
    rgSelCart->OnMarkerClick = Bind(*this, &TfrmOrdalo::rgSelCartMarkerClick);

    // Right panel: the offers, the quantity and the add button.
    rgBusiList->OnDblClick = Bind(*this, &TfrmOrdalo::rgBusiListDblClick);
    rgBusiList->OnRowChange = Bind(*this, &TfrmOrdalo::rgBusiListRowChange);
    edAmount->OnKeyDown = Bind(*this, &TfrmOrdalo::edAmountKeyDown);
    edAmount->OnEnter = Bind(*this, &TfrmOrdalo::edItemEnter);
    edAmount->OnExit = Bind(*this, &TfrmOrdalo::edItemExit);
    btSel->OnClick = Bind(*this, &TfrmOrdalo::btSelClick);
}
