#pragma once

#include "platform/app/TForm.h"

#include <QPixmap>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TADOQuery;
class TClickLabel;
class TDataSource;
class TDBGridColumn;
class TIdHTTP;
class TNMFTP;
class TPageControl;
class TRealDBGrid;
class TSplitter;
class TWebBrowser;
class TZip;
class TwCombo;
class TwDataCombo;
class TwEdit;
class TwLabel;
class TwNumLabel;
struct TDrawCellInfo;
struct TDrawMarkerInfo;

namespace ordalo {
class FileServerUpdate;
class SiteSettings;
enum class MallCallForm;
enum class MallReplyKind : int;
struct LoginReply;
} // namespace ordalo

// The main window: the one class that carries the components and the state
// on which the sign-in, the catalogue refresh and the ordering work. The
// components are laid out in forms/ordering/; the methods live in
// ordering/window/, in files by topic.
//
// Every component is a child of the window (Qt objects) or owned by it (the
// queries, the HTTP and FTP clients and the unzip component), and keeps its
// name; Qt objects carry it as their object name too. The component pointers
// are set once by the constructor and never change. User-interface thread only.
class TfrmOrdalo : public TForm {
    Q_OBJECT

public:
    TfrmOrdalo();
    ~TfrmOrdalo() override;

    // Top bar: two rows of speed buttons on the band Shape10, the banner pane
    // at its right end and, hidden under it, spTop (the sender that stands
    // for a banner click).
    QFrame* pnlTop = nullptr;
    QFrame* Shape10 = nullptr;
    QToolButton* spCart = nullptr;
    QToolButton* spReTurn = nullptr;
    QToolButton* spTrans = nullptr;
    QToolButton* spSeller = nullptr;
    QToolButton* spRemote = nullptr;
    QToolButton* spCard = nullptr;
    QToolButton* spOpService = nullptr;
    QToolButton* spCustomer = nullptr;
    QToolButton* spFAQ = nullptr;
    QToolButton* spEnd = nullptr;
    QToolButton* spMyPage = nullptr;
    QToolButton* spPrice = nullptr;
    QToolButton* spGrOrder = nullptr;
    QToolButton* spNoteItem = nullptr;
    QToolButton* spEvent = nullptr;
    QToolButton* spSelling = nullptr;
    QToolButton* spGoodsInfo = nullptr;
    QToolButton* spSearch = nullptr;
    QToolButton* spSale = nullptr;
    QToolButton* spTop = nullptr;
    TWebBrowser* wbAddTop = nullptr;

    // The pop-up menus of the top bar; their items are QActions named after
    // the items (pmReTurn1, ..., pmEvent2).
    QMenu* pmReTurn = nullptr;
    QMenu* pmOpService = nullptr;
    QMenu* pmCustomer = nullptr;
    QMenu* pmFAQ = nullptr;
    QMenu* pmMyPage = nullptr;
    QMenu* pmPrice = nullptr;
    QMenu* pmGrOrder = nullptr;
    QMenu* pmEvent = nullptr;

    // Notice ticker.
    QFrame* pnlAdv = nullptr;
    TClickLabel* lbAdv = nullptr;
    QTimer* tmAdv = nullptr;

    // Main area: the left part (catalogue above the cart area), Splitter1,
    // the right panel and the hidden sign-in pane; the white strip below.
    QFrame* pnlBottom = nullptr;
    QFrame* pnlLeft = nullptr;
    TSplitter* Splitter1 = nullptr;
    QFrame* pnlRight = nullptr;
    TWebBrowser* webData = nullptr;
    QFrame* Panel4 = nullptr;

    // Catalogue page control: page 0 HOME, 1 to 4 the catalogue tabs, 5 the
    // hub goods. Its tab images, by image index.
    TPageControl* pcDrug = nullptr;
    std::vector<QPixmap> ImageList1;
    QWidget* tsWeb = nullptr;
    QWidget* tsMain = nullptr;
    QWidget* tsEtc = nullptr;
    QWidget* tsGen = nullptr;
    QWidget* tsEsc = nullptr;
    QWidget* tsMono = nullptr;
    TWebBrowser* webStart = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // Filter panels of the catalogue tabs 1 to 4.
    QFrame* pnlHead1 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    TwCombo* cmbItem0 = nullptr;
    TwCombo* cmbItem2 = nullptr;
    TwDataCombo* cmbItem1 = nullptr;
    TwDataCombo* cmbItem3 = nullptr;
    TwDataCombo* cmbItem5 = nullptr;
    TwDataCombo* cmbItem7 = nullptr;
    TwCombo* cmbPrice = nullptr;
    TwCombo* cmbPrice1 = nullptr;
    TwCombo* cmbPrice2 = nullptr;
    TwCombo* cmbPrice3 = nullptr;
    TwDataCombo* cmbSeller = nullptr;
    TwDataCombo* cmbSeller1 = nullptr;
    TwDataCombo* cmbSeller2 = nullptr;
    TwDataCombo* cmbSeller3 = nullptr;
    TwCombo* cmbFind = nullptr;
    TwCombo* cmbFind1 = nullptr;
    TwCombo* cmbFind2 = nullptr;
    TwCombo* cmbFind3 = nullptr;
    TwEdit* edItem = nullptr;
    TwEdit* edItem1 = nullptr;
    TwEdit* edItem2 = nullptr;
    TwEdit* edItem3 = nullptr;
    QToolButton* btSearch = nullptr;
    QToolButton* btSearch1 = nullptr;
    QToolButton* btSearch2 = nullptr;
    QToolButton* btSearch3 = nullptr;
    TwLabel* lbCount = nullptr;
    TwLabel* lbCount1 = nullptr;
    TwLabel* lbCount2 = nullptr;
    TwLabel* lbCount3 = nullptr;

    // The five catalogue list grids.
    TRealDBGrid* rgList = nullptr;
    TRealDBGrid* rgList1 = nullptr;
    TRealDBGrid* rgList2 = nullptr;
    TRealDBGrid* rgList3 = nullptr;
    TRealDBGrid* rgMono = nullptr;

    // Cart area: the per-supplier summary and the cart lines.
    TSplitter* Splitter4 = nullptr;
    QFrame* pnlCartA = nullptr;
    QFrame* pnlCartMain = nullptr;
    QFrame* pnlCartHD1 = nullptr;
    QLabel* Image1 = nullptr;
    TwLabel* lbCart = nullptr;
    QPushButton* btOrder = nullptr;
    QPushButton* btDel = nullptr;
    QPushButton* btReFresh = nullptr;
    TRealDBGrid* rgCart = nullptr;
    QFrame* Panel5 = nullptr;
    TwNumLabel* lbcmPrice = nullptr;
    TwLabel* lbCMCnt = nullptr;
    QFrame* pnlCart = nullptr;
    QFrame* pnlHD2 = nullptr;
    QPushButton* btAmountEdit = nullptr;
    QPushButton* btItemDel = nullptr;
    TwLabel* lbSupName = nullptr;
    TwLabel* lbCaCnt = nullptr;
    TRealDBGrid* rgSelCart = nullptr;

    // Right panel: the supplier offers, the offer's details with the
    // quantity entry and add button, the product detail pane.
    QFrame* pnlSup = nullptr;
    TRealDBGrid* rgBusiList = nullptr;
    QFrame* pnlInfo = nullptr;
    TwLabel* lbItemName = nullptr;
    TwLabel* lbSelCnt = nullptr;
    TwLabel* wLabel16 = nullptr;
    TwNumLabel* lbMin = nullptr;
    TwLabel* Label1 = nullptr;
    TwLabel* wLabel2 = nullptr;
    TwNumLabel* lbCurSum = nullptr;
    TwLabel* Label2 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    TwLabel* lbSale = nullptr;
    TwLabel* lbSaleTime = nullptr;
    TwLabel* lbAmount = nullptr;
    TwEdit* edAmount = nullptr;
    TClickLabel* btSel = nullptr;
    TClickLabel* lbCartInfo = nullptr;
    TWebBrowser* webCont = nullptr;

    // Queries and their data sources (sqlExec and sqlOpen have none).
    TADOQuery* sqlMain = nullptr;
    TADOQuery* sqlEtc = nullptr;
    TADOQuery* sqlOtc = nullptr;
    TADOQuery* sqlESC = nullptr;
    TADOQuery* sqlMono = nullptr;
    TADOQuery* sqlCart = nullptr;
    TADOQuery* sqlCartMain = nullptr;
    TADOQuery* sqlSupPrice = nullptr;
    TADOQuery* sqlCTG = nullptr;
    TADOQuery* sqlCTG1 = nullptr;
    TADOQuery* sqlCTG2 = nullptr;
    TADOQuery* sqlSeller = nullptr;
    TADOQuery* sqlExec = nullptr;
    TADOQuery* sqlOpen = nullptr;
    TDataSource* dsMain = nullptr;
    TDataSource* dsEtc = nullptr;
    TDataSource* dsOtc = nullptr;
    TDataSource* dsEsc = nullptr;
    TDataSource* dsMono = nullptr;
    TDataSource* dsCart = nullptr;
    TDataSource* dsCartMain = nullptr;
    TDataSource* dsSupPrice = nullptr;
    TDataSource* dsCTG = nullptr;
    TDataSource* dsCTG1 = nullptr;
    TDataSource* dsCTG2 = nullptr;
    TDataSource* dsSeller = nullptr;

    // Clients of the mall and of the file server, and the unzip component.
    TIdHTTP* IdHTTP1 = nullptr;
    TNMFTP* NMFTP1 = nullptr;
    TZip* Zip1 = nullptr;

    // Event handlers, bound by the form. A handler shared by the same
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

    bool WaitLoginReply();
    // Reads one mall reply (raw CP949 bytes) as the kind in XmlMode and
    // applies what it holds: the records, this window's fields and, through
    // the data module, the local tables; false for XmlMode None.
    bool ParseMallReply(const std::string& Reply);
    bool ApplyLoginReply(const ordalo::LoginReply& Reply);
    // Catalogue refresh.
    void ResetLocalData();
    void ImportProductData();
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
    // The sale labels and the detail page of one goods code.
    void ShowGoodsSale(const std::string& GoodsCD);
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
    // Empties the local Cart and refills it from the mall's cart list
    // (unguarded: when the mall cannot answer, the cart stays empty).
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

    bool FirstActivate = false;
    bool Loading = false;
    std::string SqlText;
    // The statement of each list, by page of pcDrug (1 to 5): the one its
    // filters last built, compared with the next, and the base that a title
    // click sorts; empty while the list has none open.
    std::array<std::string, 6> ListSql;
    std::string ListOrder;
    std::string CartSql;
    std::string CartOrder;
    std::string CurMasterCD;
    std::string CurSellerCD;
    std::string MallUrl;
    std::string LoginPath;
    std::string StartStamp;
    ordalo::MallReplyKind XmlMode{};
    std::string BannerPath;
    std::string BannerUrl;
    bool BannerReady = false;
    // ShowBanner has asked the banner pane for its page, and the pane has not
    // yet asked whether to open it: the browser engine asks later than the
    // pane is asked, possibly after the start-up has set BannerReady.
    bool m_bannerPageAsked = false;
    std::string WaitCaption;
    int WaitMax = 0;
    int WaitPos = 0;
    std::array<std::string, 16> AdTexts;
    std::array<std::string, 16> AdUrls;
    int AdIndex = 0;
    int AdPos = 0;
    int AdCount = 0;
    std::string AdCurrent;
    std::array<double, 6> ListColRatio{};
    std::array<double, 6> CartColRatio{};
    bool MonoEnabled = false;
    TADOQuery* CurGoodsSet = nullptr;
    // The supplier chosen in each catalogue tab's own supplier box (tabs 1
    // to 4), empty for "전체공급업체": the boxes share one supplier list, and
    // its current row follows whichever box chose last.
    std::array<std::string, 4> ChosenSellerCD;

    // The hub goods codes of the last successful login reply, marked again
    // once the catalogue import has replaced Goods_Info.
    std::vector<std::string> MonoGoodsCodes;
    std::unique_ptr<ordalo::FileServerUpdate> m_fileServer;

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
