#include "gui/ordalo/Ordalo.h"

#include "foundation/DM_CommDB.h"
#include "foundation/FileNames.h"
#include "foundation/MD_Const.h"
#include "foundation/SiteSettings.h"
#include "gui/login/Unit_login.h"
#include "gui/ordalo/CataloguePages.h"
#include "gui/ordalo/ListColumns.h"
#include "gui/ordalo/OrdaloLayout.h"
#include "gui/screen/Screen.h"
#include "mall/MallReply.h"
#include "ordering/CartStatements.h"
#include "ordering/StartupStatements.h"
#include "platform/db/TADOQuery.h"
#include "platform/http/IdHTTP.h"
#include "platform/system/DesktopFolder.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"
#include "refresh/CatalogueImport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

const char* const kWelcomeText = "Ordalo 쇼핑몰에 오신 것을 환영합니다.";
const char* const kShortcutName = "바로 Ordalo";
const char* const kProgramFile = "Ordalo_pro.exe";

// The cart lines' columns that keep their share of the grid's width.
constexpr std::size_t kCartShareColumns = 6;

// The share of each of the first `count` columns in its grid's width.
std::vector<double> ColumnRatios(const TRealDBGrid& grid, std::size_t count)
{
    std::vector<double> ratios(count);
    if (grid.width() <= 0)
        return ratios;
    for (std::size_t i = 0; i < ratios.size(); ++i)
        ratios[i] = static_cast<double>(grid.Columns(static_cast<int>(i)).Width()) / grid.width();
    return ratios;
}

void ApplyColumnRatios(TRealDBGrid& grid, const std::vector<double>& ratios)
{
    for (std::size_t i = 0; i < ratios.size(); ++i)
        grid.Columns(static_cast<int>(i)).SetWidth(static_cast<int>(std::trunc(grid.width() * ratios[i])));
    // A price or quantity cut short would be read wrong: the names give way.
    grid.FitWidestTexts();
}

} // namespace

void TfrmOrdalo::FormCreate(QObject*)
{
    // The program folder is the folder current at the start, whatever its
    // length: a cut-off folder would silently name another one.
    ProgramDirBuf = std::filesystem::current_path().string();
    ProgramDir = ProgramDirBuf;
    DBDir = ProgramDir;
    // A folder name may hold ';', '=' or quotes: the path goes in quoted then.
    const std::string database = ordalo::FileInFolder(DBDir, ordalo::kDatabaseFile).string();
    dmOrdalo->conOrdaloData.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= "
                                                + TADOConnection::QuotedValue(database)
                                                + ";Persist Security Info=False");
    for (TADOQuery* query : {sqlMain, sqlEtc, sqlOtc, sqlESC, sqlSupPrice, sqlCart, sqlCartMain, sqlSeller, sqlCTG,
                             sqlCTG1, sqlCTG2, sqlExec, sqlOpen})
        query->SetConnection(&dmOrdalo->conOrdaloData);
    ResetLocalData();
    // Outside pages open in the desktop's own browser.
    IEPath.clear();

    for (TwCombo* box :
         {cmbItem0, cmbItem2, cmbPrice, cmbPrice1, cmbPrice2, cmbPrice3, cmbFind, cmbFind1, cmbFind2, cmbFind3})
        box->SetItemIndex(0);
    pcDrug->setTabVisible(pcDrug->indexOf(tsMono), false);
    MonoEnabled = false;
    XmlMode = ordalo::MallReplyKind::None;

    // The grids stand at their design widths until the window is first laid out.
    ListColRatio = ColumnRatios(*rgList, ordalo::forms::ListColumns().size());
    CartColRatio = ColumnRatios(*rgSelCart, kCartShareColumns);

    AdCount = 0;
    for (std::size_t i = 0; i < 3; ++i)
        AdTexts[i] = kWelcomeText;

    const ordalo::SiteSettings& settings = ordalo::siteSettings();
    MallUrl = settings.value(ordalo::SiteSettings::Key::MallUrl);
    IdHTTP1->ContentType = "application/x-www-form-urlencoded";
    IdHTTP1->TimeLimitSeconds = settings.mallTimeoutSeconds();

    BannerPath.clear();
    BannerUrl.clear();
    BannerReady = false;
    DebugMode = false;
    FirstActivate = true;
}

void TfrmOrdalo::FormShow(QObject*)
{
    if (!FirstActivate)
        return;
    CreateDesktopShortcut();
    pcDrug->SetActivePageIndex(1);
    dmOrdalo->conOrdaloData.Open();
    ExecSql(ordalo::ClearHubMarksSql());

    wbAddTop->setFixedWidth(ordalo::forms::kBannerWidth);
    webData->hide();
    Shape10->resize(pnlTop->width() - ordalo::forms::kBannerWidth, Shape10->height());
    ShowCatalogueAreas(true);
    // The areas take their room at once, and the columns their shares of
    // what that leaves the grids.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    FormResize(this);
}

void TfrmOrdalo::FormActivate(QObject*)
{
    StartStamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
    if (!FirstActivate)
        return;

    // Cleared first: the activations the start-up itself causes (the login
    // window or a message box closing) only renew the time stamp.
    FirstActivate = false;
    if (frmLogin)
        frmLogin->ShowModal();
    if (!UserChk.LoginOK)
        return;
    repaint();

    // An import prunes in its own transaction; without one the prune runs
    // on the rows there are.
    if (UpdateProductData() != 0)
        ImportAndPruneProductData();
    else
        PruneInvisibleGoods();
    m_listFigures.Forget();
    pcDrug->SetActivePageIndex(1);
    if (!BannerPath.empty()) {
        ShowBanner(BannerPath, ordalo::forms::kBannerWidth, 60, 1);
        ordalo::ProcessWindowMessages();
    }

    // A cart list the mall cannot give ends the start-up here, with the
    // error in the application's error dialog.
    ReloadCartList();

    repaint();
    Loading = true;
    ordalo::ProcessWindowMessages();
    OpenGoodsList("1");
    if (MonoEnabled)
        pcDrug->setTabVisible(pcDrug->indexOf(tsMono), true);
    Loading = false;

    // The first product's detail page.
    ShowFirstOfferPage();
    ShowSellerPrices(CurMasterCD);
    ordalo::ProcessWindowMessages();

    ExecSql(ordalo::PruneCategoriesSql());
    OpenSql(*sqlSeller, ordalo::SupplierListSql(UserChk.User_Group_CD));
    ordalo::ProcessWindowMessages();
    ordalo::ProcessWindowMessages();
    for (const auto& [query, prefix] : {std::pair{sqlCTG1, "ETC"}, std::pair{sqlCTG2, "OTC"}}) {
        if (OpenSql(*query, ordalo::CategoryListSql(prefix)))
            query->First();
        ordalo::ProcessWindowMessages();
    }
    for (TwDataCombo* box : {cmbItem1, cmbItem3, cmbItem5, cmbItem7})
        box->SetText(ordalo::kAllCategories);
    for (TwDataCombo* box : {cmbSeller, cmbSeller1, cmbSeller2, cmbSeller3})
        box->SetText(ordalo::kAllSellers);

    if (AdCount != 0)
        PickNotice();
    else
        tmAdv->stop();
    BannerReady = true;
    edItem->setFocus();
}

void TfrmOrdalo::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    // Exactly Ctrl: with Shift or Alt as well the chord means something else.
    if (Key != Qt::Key_F7 || (Shift & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return;
    DebugMode = !DebugMode;
    // Hidden, not visible: the HOME page may not be on show.
    Button1->setHidden(!Button1->isHidden());
    Memo1->setHidden(!Memo1->isHidden());
}

void TfrmOrdalo::FormResize(QObject*)
{
    Shape10->resize(pnlTop->width() - ordalo::forms::kBannerWidth, Shape10->height());
    for (int index = 1; const std::optional<ordalo::CataloguePage> page = ordalo::PageAt(*this, index); ++index)
        ApplyColumnRatios(*page->grid(), ListColRatio);
    // Its hidden seventh column keeps its width.
    ApplyColumnRatios(*rgSelCart, CartColRatio);
}

void TfrmOrdalo::FormCloseQuery(QObject*, bool& CanClose)
{
    // Only "아니요" keeps the window; 0 (another box was open) lets it close.
    CanClose = dmOrdalo->MsgBox("종료확인", "프로그램을 종료하시겠습니까?", "예|아니요", 1) != 2;
}

void TfrmOrdalo::FormClose(QObject*, TCloseAction&)
{
    try {
        hide();
    } catch (...) {
    }
    try {
        ordalo::ProcessWindowMessages();
        // The catalogue and the cart go; Seller_Chk keeps the suppliers' ticks.
        // Not ResetLocalData, which empties the cart first: the close empties
        // it last and lets nothing that fails here stop the compaction.
        for (const std::string_view table : ordalo::kCatalogueTables)
            ExecSql(ordalo::DeleteAllSql(table));
        ExecSql(ordalo::DeleteCartSql());
        dmOrdalo->conOrdaloData.Close();
    } catch (...) {
    }
    // The file the connection uses, whatever the letter case of its name.
    const std::string database = dmOrdalo->conOrdaloData.DataSource();
    CompactDatabase(database, database);
}

void TfrmOrdalo::FormDestroy(QObject*)
{
    // Nothing of its own: the components go with the window.
}

void TfrmOrdalo::spEndClick(QObject*)
{
    close();
}

void TfrmOrdalo::Splitter1Moved(QObject* Sender)
{
    FormResize(Sender);
}

void TfrmOrdalo::CreateDesktopShortcut()
{
    // Made anew at every start: an old launcher goes first.
    const std::filesystem::path desktop = ordalo::DesktopFolder();
    if (!desktop.empty()) {
        std::error_code ec;
        std::filesystem::remove(desktop / (std::string(kShortcutName) + ".desktop"), ec);
    }
    TShellLinkParams params;
    params.Description = windowTitle().toStdString();
    params.Path = (std::filesystem::path(ProgramDirBuf) / kProgramFile).string();
    params.IconLocation = params.Path;
    params.IconIndex = 0;
    params.HotKey = 0;
    params.WorkingDirectory = ProgramDirBuf;
    params.ShowCmd = 1;
    params.UseSpecialFolder = 1;
    params.SpecialFolder = 0;
    CreateShellLink(0, params, kShortcutName);
}
