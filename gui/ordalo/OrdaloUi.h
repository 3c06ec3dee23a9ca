#pragma once

#include <QPixmap>

#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;
class TADOQuery;
class TClickLabel;
class TDataSource;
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

// The main window's components under their names, and nothing else: the
// layout (BuildOrdalo) fills them and knows no window; the main window
// carries them and binds their events. Qt objects carry their name as their
// object name too. The pointers are set once and never change.
struct OrdaloUi {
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
};

namespace ordalo::forms {

// Makes, places and styles every component of `ui` on `window`: its
// position, size, caption, colours, font and picture. The queries, the
// clients and the unzip component are the window's to make first (they are
// no Qt objects); the layout gives the queries their fields and data sources.
void BuildOrdalo(OrdaloUi& ui, QWidget& window);

} // namespace ordalo::forms
