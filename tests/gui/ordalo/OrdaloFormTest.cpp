#include "CatalogueWindow.h"
#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "foundation/DM_CommDB.h"
#include "gui/ordalo/ListPages.h"
#include "gui/ordalo/TOrdaloEvent.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TDataSource.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"
#include "support/Wait.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <tuple>
#include <vector>

namespace ordalo::test {
namespace {

// Which handler of the window an event is bound to; null when it is bound to
// none (or to something else than a handler of the window).
template <class... Args, class Event>
auto boundHandler(const Event& event) -> void (TfrmOrdalo::*)(QObject*, Args...)
{
    const auto* binding = event.template target<TOrdaloEvent<Args...>>();
    return binding ? binding->Handler : nullptr;
}

class OrdaloForm : public ::testing::Test {
protected:
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
};

// Each grid shows its own tab's list, and each data list box lists its own
// list's field.
TEST_F(OrdaloForm, GridsAndBoxesShowTheirOwnLists)
{
    const std::pair<TRealDBGrid*, TADOQuery*> grids[] = {
        {form.rgList, form.sqlMain},    {form.rgList1, form.sqlEtc},         {form.rgList2, form.sqlOtc},
        {form.rgList3, form.sqlESC},    {form.rgMono, form.sqlMono},         {form.rgCart, form.sqlCartMain},
        {form.rgSelCart, form.sqlCart}, {form.rgBusiList, form.sqlSupPrice},
    };
    for (const auto& [grid, query] : grids)
        EXPECT_EQ(grid->DataSet(), query) << grid->objectName().toStdString();

    const std::tuple<TwDataCombo*, TADOQuery*, const char*> boxes[] = {
        {form.cmbItem1, form.sqlCTG, "CTG_NM"},    {form.cmbItem3, form.sqlCTG1, "CTG_NM"},
        {form.cmbItem5, form.sqlCTG2, "CTG_NM"},   {form.cmbItem7, form.sqlCTG, "CTG_NM"},
        {form.cmbSeller, form.sqlSeller, "Name"},  {form.cmbSeller1, form.sqlSeller, "Name"},
        {form.cmbSeller2, form.sqlSeller, "Name"}, {form.cmbSeller3, form.sqlSeller, "Name"},
    };
    for (const auto& [box, query, field] : boxes) {
        EXPECT_EQ(box->ListSource()->DataSet(), query) << box->objectName().toStdString();
        EXPECT_EQ(box->ListField(), field);
    }
}

// A statement opened on a query with persistent fields must return every one
// of them; the grids and handlers read them by name.
TEST_F(OrdaloForm, PersistentFieldsRefuseAStatementWithoutThem)
{
    // Each statement below returns the query's fields; "{}" stands for its
    // last one.
    const std::string list = " Select 'x' as CTGName, '' as CTG_Sub, Goods_NM, Mafc_NM, Goods_Unit, 100 as Price_L, "
                             "Goods_Master_CD, CTG_CD, Goods_Stnd, Policy_CD, '일반' as SaleType{} From Goods_Master ";
    const std::string offers = " Select 1 as Goods_Cnt, 2 as Seller_CD, 3 as Goods_CD, 'a' as Seller_NM, 4 as lPrice, "
                               "'일반' as PrType, 5 as MPrice, '' as Info{} ";
    const std::string summary = " Select a.Seller_CD, a.Seller_NM, Max(b.Phone) as Phone, Sum(Buy_Price) as Price_T, "
                                " Min(Trans_Basic_Price) as Price_S{} From (Cart as a Left Join  Seller_Info as b On "
                                "a.Seller_CD=b.Seller_CD)  Left Join Seller_Chk as c On a.Seller_CD=c.Seller_CD "
                                "Group By a.Seller_NM, a.Seller_CD, sCheck ";
    const auto with = [](std::string sql, const std::string& last) { return sql.replace(sql.find("{}"), 2, last); };
    struct Case {
        TADOQuery* query;
        std::string sql;
        bool opens;
    };
    const Case cases[] = {
        {form.sqlMain, with(list, ", 0 as SCnt"), true},
        {form.sqlMono, with(list, ""), false},
        {form.sqlESC, with(list, ", 0 as SCnt2"), false},
        {form.sqlCart, " Select * From Cart ", true},
        {form.sqlCart, " Select Goods_NM, USER_CART_SEQ, GOODS_CD, ORDER_QTY From Cart ", false},
        {form.sqlSupPrice, with(offers, ", 'Y' as Object_Stock_YN"), true},
        {form.sqlSupPrice, with(offers, ""), false},
        {form.sqlCartMain, with(summary, ", sCheck"), true},
        {form.sqlCartMain, with(summary, ""), false},
        {form.sqlOpen, " Select 1 as Anything ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query->Name() + ":" + c.sql);
        EXPECT_EQ(dmOrdalo->OpenQuery(*c.query, c.sql), c.opens);
        EXPECT_EQ(c.query->Active(), c.opens);
    }
    // The order-possible mark is a calculated field of the summary.
    ASSERT_TRUE(dmOrdalo->OpenQuery(*form.sqlCartMain, with(summary, ", sCheck")));
    EXPECT_NE(form.sqlCartMain->FindField("JuChk"), nullptr);
}

// Every list page runs the shared handlers, which tell the pages apart by
// their Sender: the table of pages names each page's grid and filter boxes,
// whose events go to the handler of their kind (the find box has none: the
// list reads it); a catalogue page's search edit is lit while it has the
// focus and searches its own page on Enter.
TEST(OrdaloListPages, EveryPageRunsTheSharedHandlers)
{
    CatalogueWindow w;
    w.startUp("G1", "07");
    TfrmOrdalo& form = w.form;
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, kPatience));
    const QColor lit = QToolTip::palette().color(QPalette::ToolTipBase);
    int index = 1;
    for (const forms::ListPage& page : forms::ListPages()) {
        SCOPED_TRACE(page.caption);
        TRealDBGrid* grid = form.*page.grid.member;
        EXPECT_EQ(boundHandler<>(grid->OnDblClick), &TfrmOrdalo::rgListDblClick);
        EXPECT_EQ((boundHandler<int&, Qt::KeyboardModifiers>(grid->OnKeyDown)), &TfrmOrdalo::rgListKeyDown);
        EXPECT_EQ(boundHandler<TDBGridColumn&>(grid->OnColumnTitleClick), &TfrmOrdalo::rgListColumnTitleClick);
        EXPECT_EQ(boundHandler<TDrawCellInfo&>(grid->OnDrawCell), &TfrmOrdalo::rgListDrawCell);
        EXPECT_EQ(boundHandler<>(grid->OnRowChange), &TfrmOrdalo::rgListRowChange);
        if (!page.filter) {
            continue;
        }
        const forms::FilterSlots& filter = *page.filter;
        EXPECT_EQ(boundHandler<>((form.*filter.category.member)->OnCloseUp), &TfrmOrdalo::cmbItem1CloseUp);
        EXPECT_EQ(boundHandler<>((form.*filter.price.member)->OnCloseUp), &TfrmOrdalo::cmbPriceCloseUp);
        EXPECT_EQ(boundHandler<>((form.*filter.seller.member)->OnCloseUp), &TfrmOrdalo::cmbSellerCloseUp);
        EXPECT_FALSE((form.*filter.find.member)->OnCloseUp);

        form.pcDrug->SetActivePageIndex(index++);
        TwEdit* edit = form.*filter.edit.member;
        TADOQuery* list = form.*page.list;
        ASSERT_FALSE(list->Active());
        edit->setFocus();
        EXPECT_EQ(edit->Color(), lit);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(list->Active());
        grid->setFocus();
        EXPECT_EQ(edit->Color(), QColor(Qt::white));
    }
    EXPECT_TRUE(w.boxes.Shown.empty());
}

// Every menu of the top bar carries its items under their own names, and the
// button that shows it carries it as its context menu.
TEST_F(OrdaloForm, MenusHoldTheirItems)
{
    const std::tuple<QMenu*, int, const char*, const char*> menus[] = {
        {form.pmReTurn, 3, "pmReTurn1", "Kelmora제약"},    {form.pmOpService, 5, "pmOpService8", "Lumo Mall"},
        {form.pmCustomer, 8, "pmCustomer3", "1:1 상담"},   {form.pmFAQ, 8, "pmFAQ8", "기타 문의"},
        {form.pmMyPage, 18, "pmMyPage18", "회원정보수정"}, {form.pmPrice, 4, "pmPrice4", "화장품/유아용품"},
        {form.pmGrOrder, 4, "pmGrOrder1", "일반의약품"},   {form.pmEvent, 2, "pmEvent2", "종료된 이벤트"},
    };
    for (const auto& [menu, count, itemName, caption] : menus) {
        SCOPED_TRACE(menu->objectName().toStdString());
        ASSERT_EQ(menu->actions().size(), count);
        const auto* item = menu->findChild<QAction*>(QString::fromUtf8(itemName));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(caption));
    }
    for (QToolButton* button : {form.spReTurn, form.spOpService, form.spCustomer, form.spFAQ, form.spMyPage,
                                form.spPrice, form.spGrOrder, form.spEvent})
        EXPECT_EQ(button->contextMenuPolicy(), Qt::CustomContextMenu) << button->objectName().toStdString();
    EXPECT_EQ(form.spCart->contextMenuPolicy(), Qt::DefaultContextMenu);
}

// Only the user's hand turns pcDrug's page with its change handler: the
// program's page changes (the start-up, the top bar) run none.
TEST_F(OrdaloForm, OnlyTheUsersPageChangeRunsTheHandler)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kPatience));
    std::vector<int> changes; // the page on show when the handler ran
    form.pcDrug->OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, form.pcDrug);
        changes.push_back(form.pcDrug->ActivePageIndex());
    };
    QTabBar* tabs = form.pcDrug->tabBar();
    const auto clickTab = [&](int index) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;                 // the page on show afterwards
        std::vector<int> changes; // handler runs so far
    };
    const Step steps[] = {
        {"the first showing selects page 1", [] {}, 1, {}},
        {"the program selects page 0", [&] { form.pcDrug->SetActivePageIndex(0); }, 0, {}},
        {"the user clicks page 3", [&] { clickTab(3); }, 3, {3}},
        {"the user clicks page 3 again", [&] { clickTab(3); }, 3, {3}},
        {"the program selects page 2", [&] { form.pcDrug->SetActivePageIndex(2); }, 2, {3}},
        {"the user turns the page with Ctrl+Tab",
         [&] { QTest::keyClick(form.pcDrug, Qt::Key_Tab, Qt::ControlModifier); },
         3,
         {3, 3}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(form.pcDrug->ActivePageIndex(), step.page);
        EXPECT_EQ(changes, step.changes);
    }
}

// The form as creation leaves it: every tab with its caption and picture, the hub tab
// hidden, the sign-in pane hidden and showing nothing at all, the fixed boxes
// on their first item, the boxes' items and values as the lists read them.
TEST_F(OrdaloForm, CreationLeavesTheFixedBoxesOnTheirFirstItem)
{
    const char* const tabs[] = {"HOME", "전체상품몰", "처방의약품", "일반의약품", "의약외품", "Kelmora거점상품"};
    ASSERT_EQ(form.pcDrug->count(), static_cast<int>(std::size(tabs)));
    for (int i = 0; i < form.pcDrug->count(); ++i) {
        EXPECT_EQ(form.pcDrug->tabText(i).toStdString(), tabs[i]);
        EXPECT_FALSE(form.pcDrug->tabIcon(i).isNull()) << tabs[i];
    }
    EXPECT_FALSE(form.pcDrug->isTabVisible(form.pcDrug->indexOf(form.tsMono)));
    EXPECT_EQ(form.webData->Backend().widget(), nullptr);
    EXPECT_TRUE(form.webData->isHidden());
    const std::tuple<TwCombo*, int, const char*> boxes[] = {
        {form.cmbItem0, 9, "전체상품"},   {form.cmbItem2, 7, "전체상품"},   {form.cmbPrice, 2, "전체가격"},
        {form.cmbPrice1, 3, "전체가격"},  {form.cmbPrice2, 3, "전체가격"},  {form.cmbPrice3, 3, "전체가격"},
        {form.cmbFind, 2, "약품명검색"},  {form.cmbFind1, 2, "약품명검색"}, {form.cmbFind2, 2, "약품명검색"},
        {form.cmbFind3, 2, "약품명검색"},
    };
    for (const auto& [box, count, first] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->count(), count);
        EXPECT_EQ(box->ItemIndex(), 0);
        EXPECT_EQ(box->Text(), first);
    }
    EXPECT_EQ(form.cmbItem0->Values().front(), "전체");
    EXPECT_EQ(form.cmbItem0->Values().back(), "소모품");
    EXPECT_EQ(form.cmbPrice3->Text(), "전체가격");
    EXPECT_EQ(form.edAmount->Text(), "1");
}

} // namespace
} // namespace ordalo::test
