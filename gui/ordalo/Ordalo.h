#pragma once

#include "gui/ordalo/OrdaloUi.h"
#include "ordering/ListFigures.h"
#include "platform/app/TForm.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDBGridColumn;
struct TDrawCellInfo;
struct TDrawMarkerInfo;

namespace ordalo {
class FileServerUpdate;
class SiteSettings;
enum class MallCallForm;
enum class MallReplyKind : int;
struct LoginReply;
} // namespace ordalo

// The main window: its event handlers and the state on which the sign-in,
// the catalogue refresh and the ordering work. It carries its components
// (OrdaloUi, laid out by BuildOrdalo in OrdaloLayout.cpp and the
// *Layout.cpp file of each area) and binds their events itself
// (BindEvents); the methods live beside this header, in files by topic.
//
// Every component is a child of the window (Qt objects) or owned by it (the
// queries, the HTTP and FTP clients and the unzip component). User-interface
// thread only.
class TfrmOrdalo : public TForm, public OrdaloUi {
    Q_OBJECT

public:
    TfrmOrdalo();
    ~TfrmOrdalo() override;

    // Event handlers, bound by BindEvents. A handler shared by the same
    // control on several tabs tells them apart by its Sender.

    // Life cycle.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormResize(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void FormClose(QObject* Sender, TCloseAction& Action);
    void FormDestroy(QObject* Sender);
    void spEndClick(QObject* Sender);
    void Splitter1Moved(QObject* Sender);

    // Web sign-in: the hidden pane's events.
    void webDataNavigateComplete2(QObject* Sender);
    void webDataDocumentComplete(QObject* Sender);

    // Catalogue refresh.
    void Button1Click(QObject* Sender);
    void NMFTP1PacketRecvd(std::int64_t Total, std::int64_t Received);

    // Catalogue lists, tabs, filters and search.
    void rgListColumnTitleClick(QObject* Sender, TDBGridColumn& Column);
    void rgListRowChange(QObject* Sender);
    void pcDrugChange(QObject* Sender);
    void rgListDrawCell(QObject* Sender, TDrawCellInfo& Cell);
    void rgListKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edItemKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edItemEnter(QObject* Sender);
    void edItemExit(QObject* Sender);
    void edItemInputRejected(QObject* Sender);
    void btSearchClick(QObject* Sender);
    void cmbItem0CloseUp(QObject* Sender);
    void cmbItem1CloseUp(QObject* Sender);
    void cmbItem2CloseUp(QObject* Sender);
    void cmbPriceCloseUp(QObject* Sender);
    void cmbSellerCloseUp(QObject* Sender);

    // Supplier offer panel.
    void rgListDblClick(QObject* Sender);
    void rgBusiListDblClick(QObject* Sender);
    void rgBusiListRowChange(QObject* Sender);

    // Cart changes with the mall.
    void btSelClick(QObject* Sender);
    void edAmountKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void btAmountEditClick(QObject* Sender);
    void rgSelCartExit(QObject* Sender);
    void rgSelCartKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void sqlCartBeforePost(TADOQuery& DataSet);
    void sqlCartAfterPost(TADOQuery& DataSet);

    // Cart-list reload.
    void btReFreshClick(QObject* Sender);

    // Cart panels.
    void sqlCartMainCalcFields(TADOQuery& DataSet);
    void rgCartRowChange(QObject* Sender);
    void rgCartMarkerClick(QObject* Sender, int ARow);
    void rgCartDrawMarker(QObject* Sender, TDrawMarkerInfo& Marker);
    void rgSelCartMarkerClick(QObject* Sender, int ARow);
    void rgSelCartDrawMarker(QObject* Sender, TDrawMarkerInfo& Marker);
    void rgSelCartColumnTitleClick(QObject* Sender, TDBGridColumn& AColumn);
    void rgSelCartDblClick(QObject* Sender);

    // Cart deletes and the order button.
    void btItemDelClick(QObject* Sender);
    void btDelClick(QObject* Sender);
    void btOrderClick(QObject* Sender);

    // Top bar, pop-up menus and notice ticker. One handler serves every
    // menu item: the item (Sender) is found by its name in the menu table.
    void spCartClick(QObject* Sender);
    void pmItemClick(QObject* Sender);
    void tmAdvTimer(QObject* Sender);

    // Browser panes and banners.
    void webStartTitleChange(QObject* Sender, const std::string& Text);
    void webStartNewWindow2(QObject* Sender, TWebBrowser*& ppDisp, bool& Cancel);
    void wbAddTopBeforeNavigate2(QObject* Sender, const std::string& URL, bool& Cancel);
    void wbAddTopDocumentComplete(QObject* Sender);
    void webContNewWindow2(QObject* Sender, TWebBrowser*& ppDisp, bool& Cancel);
    void webContDocumentComplete(QObject* Sender);

    // The web sign-in, which the login window runs (the program block wires
    // it): 0 signed in, 1 refused, 9 no reply.
    int WebLogin(const std::string& UserID, const std::string& Password);

private:
    // The window tests read the fields through it.
    friend class TfrmOrdaloAccess;

    // Binds every component's events to their handlers, once, after the
    // layout.
    void BindEvents();

    bool WaitLoginReply();
    // Reads one mall reply (raw CP949 bytes) as the kind in XmlMode and
    // applies what it holds: the records, this window's fields and, through
    // the data module, the local tables (a cart list replaces the local
    // cart); false for XmlMode None.
    bool ParseMallReply(const std::string& Reply);
    bool ApplyLoginReply(const ordalo::LoginReply& Reply);
    // Catalogue refresh.
    void ResetLocalData();
    void ImportProductData();
    // The start-up's import: ImportProductData with PruneInvisibleGoods's
    // deletes folded into its transaction, so that no offer the pharmacy may
    // not see goes into an index.
    void ImportAndPruneProductData();
    void ImportCatalogue(const std::vector<std::string>& Prune);
    bool ConnectFtp();
    int UpdateProductData();
    void RunUpdater();
    // Life cycle.
    void CreateDesktopShortcut();
    // Catalogue lists and offers.
    void OpenGoodsList(const std::string& TabKey);
    void PruneInvisibleGoods();
    void ShowSellerPrices(const std::string& GoodsMasterCD);
    // Empties the offer panel and forgets its product.
    void ClearSellerPrices();
    // A group box's choice: the group's categories in the tab's category
    // box, then the tab's list.
    void ChooseGroup(const std::string& TabKey);
    // The detail page of the first offer of CurGoodsSet's current product.
    void ShowFirstOfferPage();
    // Opens a list statement on `List`; one that reads the figures of the
    // lists gets those of the moment `FiguresAt` first.
    bool OpenListSql(TADOQuery& List, const std::string& Sql, const std::optional<std::string>& FiguresAt);
    // Where the lists' figures are computed and read: the data module's
    // connection, through ExecSql and OpenSql on sqlOpen.
    ordalo::ListFigures::Database ListFiguresDatabase();
    // The sale labels and the detail page of one goods code.
    void ShowGoodsSale(const std::string& GoodsCD);
    // Shows or hides what stands beside the pages while a list page is up:
    // the right panel, the cart area and their splitters. The HOME page
    // shows alone.
    void ShowCatalogueAreas(bool Shown);
    // Cart.
    void AddToCart();
    void UpdateCartQty();
    // The mall's refusal of a cart change, in the "주문에러" box.
    void ShowCartError();
    // Deletes one line of the mall's cart; true when the mall took it (a
    // refusal shows the mall's message). A failed POST raises after the box.
    bool DeleteAtMall(const std::string& UserCartSeq);
    // One delete at the mall per line that LinesSql lists (User_Cart_Seq);
    // with DeleteLocally, each line the mall took leaves Cart at once.
    void DeleteCartLines(const std::string& LinesSql, bool DeleteLocally);
    // The mall call: POSTs MallUrl + Path, sets XmlMode to Kind, reads the
    // reply and hands the result to Act; a failed POST raises after what
    // Form says.
    bool MallCall(const std::string& Path, ordalo::MallReplyKind Kind, ordalo::MallCallForm Form,
                  const std::function<void(bool Ok)>& Act = {});
    // Replaces the local Cart by the mall's cart list once the list has come
    // (unguarded: when the call fails, the local cart and the cart panels
    // stay as they were and the error goes on).
    void ReloadCartList();
    void RefreshCartSummary(std::string& SellerCD);
    void ShowSellerCart(const std::string& SellerCD);
    void ShowBanner(const std::string& Path, int Width, int Height, int Target);
    // Starts a notice at the ticker's right edge: one of AdCount notices at
    // random, or the first entry when there is none.
    void PickNotice();

    // Runs one statement that changes rows on sqlExec, built in SqlText.
    bool ExecSql(const std::string& Sql);
    // Opens `Query` on one built statement, kept in SqlText; true when open.
    bool OpenSql(TADOQuery& Query, const std::string& Sql);
    // The file-server update of this window, made at its first use with the
    // file server's site settings (the program's, or those given).
    ordalo::FileServerUpdate& FileServer();
    ordalo::FileServerUpdate& FileServer(const ordalo::SiteSettings& site);

    // Owners of the components that are not Qt objects. Declared before
    // every other member, so they go last.
    std::vector<std::shared_ptr<void>> m_owned;

    // Life cycle (LifeCycle.cpp).
    bool FirstActivate = false;
    // The moment of the start-up, at which the lists and the offers read the
    // sale periods.
    std::string StartStamp;
    // The grids' columns' shares of their width, taken at the creation.
    std::vector<double> ListColRatio;
    std::vector<double> CartColRatio;

    // Statements (Ordalo.cpp): the last one run or opened.
    std::string SqlText;

    // The mall call and its replies (MallCalls.cpp, ApplyMallReply.cpp).
    std::string MallUrl;
    ordalo::MallReplyKind XmlMode{};

    // Web sign-in (WebSignIn.cpp).
    std::string LoginPath;

    // Catalogue refresh (CatalogueRefresh.cpp, FileServerCalls.cpp).
    std::string WaitCaption;
    int WaitMax = 0;
    int WaitPos = 0;
    // The hub goods codes of the last successful login reply, marked again
    // once the catalogue import has replaced Goods_Info.
    std::vector<std::string> m_monoGoodsCodes;
    std::unique_ptr<ordalo::FileServerUpdate> m_fileServer;

    // Catalogue lists, tabs, filters and search (CatalogueList.cpp,
    // CatalogueTabs.cpp).
    bool Loading = false;
    // The statement of each list, by page of pcDrug (1 to 5): the one its
    // filters last built, compared with the next, and the base that a title
    // click sorts; empty while the list has none open.
    std::array<std::string, 6> ListSql;
    std::string ListOrder;
    // The moment whose figures each list shows, by page as ListSql, for a
    // list that reads them: a list opens anew at another moment, as it does
    // for another statement.
    std::array<std::optional<std::string>, 6> m_listFiguresAt;
    std::string CurMasterCD;
    TADOQuery* CurGoodsSet = nullptr;
    bool MonoEnabled = false;
    // The supplier chosen in each catalogue tab's own supplier box (tabs 1
    // to 4), empty for "전체공급업체": the boxes share one supplier list, and
    // its current row follows whichever box chose last.
    std::array<std::string, 4> m_chosenSellerCD;

    // The lists' figures (ListFigures.cpp).
    ordalo::ListFigures m_listFigures;

    // Cart panels (CartPanels.cpp).
    std::string CartSql;
    std::string CartOrder;
    std::string CurSellerCD;

    // Top bar and notice ticker (TopBar.cpp).
    std::array<std::string, 16> AdTexts;
    std::array<std::string, 16> AdUrls;
    int AdIndex = 0;
    int AdPos = 0;
    int AdCount = 0;
    std::string AdCurrent;

    // Browser panes and banners (BrowserPanes.cpp).
    std::string BannerPath;
    std::string BannerUrl;
    bool BannerReady = false;
    // ShowBanner has asked the banner pane for its page, and the pane has not
    // yet asked whether to open it: the browser engine asks later than the
    // pane is asked, possibly after the start-up has set BannerReady.
    bool m_bannerPageAsked = false;

    template <class T>
    T* own(std::unique_ptr<T> component)
    {
        T* raw = component.get();
        m_owned.push_back(std::shared_ptr<T>(std::move(component)));
        return raw;
    }
};

// The main window; made by the program block right after the data module.
extern TfrmOrdalo* frmOrdalo;
