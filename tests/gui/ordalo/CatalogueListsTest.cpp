#include "CatalogueWindow.h"
#include "ordering/GoodsListStatements.h"
#include "platform/db/TADOQuery.h"
#include "platform/db/TVariant.h"
#include "platform/http/IdHTTP.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwCombo.h"
#include "platform/widgets/TwDataCombo.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"
#include "support/MallServer.h"
#include "support/TempDir.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <sstream>
#include <vector>

namespace ordalo::test {
namespace {

using ListQuery = TADOQuery* TfrmOrdalo::*;

// The window over the small catalogue of the statement tests
// (fixtures/local.sql) for display group "G1" in area "07". Master 1's
// special price from supplier 71 runs until 2099, so that one special price
// is current whatever the moment.
struct LocalCatalogueWindow : CatalogueWindow {
    LocalCatalogueWindow()
    {
        rig.exec(readFile(std::filesystem::path(ORDALO_SOURCE_DIR) / "tests/ordering/fixtures/local.sql"));
        rig.exec("UPDATE Spc_Goods_Info SET SPC_Sale_End_dt = '20991231235959' WHERE Goods_CD = 1000000101");
        startUp("G1", "07");
    }

    std::string masters(ListQuery list) { return CatalogueWindow::masters(*(form.*list)); }
    std::vector<int> sortMarks(const TRealDBGrid& grid)
    {
        std::vector<int> marks;
        for (int i = 0; i < grid.ColumnCount(); ++i)
            marks.push_back(grid.Columns(i).SortMark());
        return marks;
    }
};

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Each control feeds its own tab's list: the group, category, supplier and
// price boxes on closing, Enter in a search edit and the search button, with
// the find box choosing between name and maker; no other list is built. The
// count label shows the rows.
TEST(CatalogueLists, EachControlNarrowsItsOwnTab)
{
    struct Filter {
        const char* name;
        std::function<void(LocalCatalogueWindow&)> act;
        ListQuery list;
        TwLabel* TfrmOrdalo::*count;
        const char* masters;
    };
    const Filter filters[] = {
        {"group box of tab 1", [](auto& w) { w.choose(*w.form.cmbItem0, "건강식품"); }, &TfrmOrdalo::sqlMain,
         &TfrmOrdalo::lbCount, "3"},
        {"category within tab 1's group",
         [](auto& w) {
             w.choose(*w.form.cmbItem0, "일반의약품");
             w.choose(*w.form.cmbItem1, "소화제");
         },
         &TfrmOrdalo::sqlMain, &TfrmOrdalo::lbCount, "2"},
        {"group box of tab 4", [](auto& w) { w.choose(*w.form.cmbItem2, "의료기기"); }, &TfrmOrdalo::sqlESC,
         &TfrmOrdalo::lbCount3, "4"},
        {"category box of tab 3", [](auto& w) { w.choose(*w.form.cmbItem5, "소화제"); }, &TfrmOrdalo::sqlOtc,
         &TfrmOrdalo::lbCount2, "2"},
        {"supplier box of tab 3", [](auto& w) { w.choose(*w.form.cmbSeller2, "그룹약품"); }, &TfrmOrdalo::sqlOtc,
         &TfrmOrdalo::lbCount2, "2"},
        {"price box of tab 1", [](auto& w) { w.choose(*w.form.cmbPrice, "특가"); }, &TfrmOrdalo::sqlMain,
         &TfrmOrdalo::lbCount, "1"},
        {"name with a double quote, Enter on tab 1", [](auto& w) { w.search(*w.form.edItem, " 비타민\"C "); },
         &TfrmOrdalo::sqlMain, &TfrmOrdalo::lbCount, "3"},
        {"maker with a quote on tab 4",
         [](auto& w) {
             w.choose(*w.form.cmbFind3, "제조사검색");
             w.search(*w.form.edItem3, "o'neil");
         },
         &TfrmOrdalo::sqlESC, &TfrmOrdalo::lbCount3, "3"},
        {"Enter on tab 3 searches tab 3", [](auto& w) { w.search(*w.form.edItem2, "l"); }, &TfrmOrdalo::sqlOtc,
         &TfrmOrdalo::lbCount2, "12"},
        {"search button of tab 2 with a blank text",
         [](auto& w) {
             w.form.edItem1->SetText("  ");
             QTest::mouseClick(w.form.btSearch1, Qt::LeftButton);
         },
         &TfrmOrdalo::sqlEtc, &TfrmOrdalo::lbCount1, "1"},
    };
    const ListQuery lists[] = {&TfrmOrdalo::sqlMain, &TfrmOrdalo::sqlEtc, &TfrmOrdalo::sqlOtc, &TfrmOrdalo::sqlESC};
    for (const Filter& filter : filters) {
        SCOPED_TRACE(filter.name);
        LocalCatalogueWindow w;
        filter.act(w);
        EXPECT_EQ(w.masters(filter.list), filter.masters);
        EXPECT_EQ((w.form.*filter.count)->Caption(), std::to_string(words(filter.masters).size()));
        for (const ListQuery other : lists) {
            if (other != filter.list) {
                EXPECT_EQ(w.masters(other), "closed");
            }
        }
        EXPECT_TRUE(w.boxes.Shown.empty());
    }
}

// A group box lists the group's categories in its tab's category box; tab 1
// then empties the offer panel, tab 4 keeps the first product's offers.
TEST(CatalogueLists, GroupBoxesFillTheirCategoryBox)
{
    LocalCatalogueWindow w;
    w.choose(*w.form.cmbItem0, "건강식품");
    EXPECT_EQ(w.form.cmbItem1->count(), 2);
    EXPECT_EQ(w.form.cmbItem1->itemText(1).toStdString(), "비타민");
    EXPECT_EQ(w.form.cmbItem1->Text(), "전체상품");
    EXPECT_EQ(w.form.lbSelCnt->Caption(), "0");

    w.choose(*w.form.cmbItem2, "의료기기");
    EXPECT_EQ(w.form.cmbItem7->count(), 1); // no "XTC" category, only "전체상품"
    EXPECT_EQ(w.masters(&TfrmOrdalo::sqlESC), "4");
    EXPECT_EQ(w.window.CurMasterCD(), "4");
    EXPECT_EQ(w.form.lbSelCnt->Caption(), "2");
}

// Each supplier box filters its own tab by the supplier chosen in it, though
// all four list the same suppliers; a box closed without a choice keeps its own.
TEST(CatalogueLists, SupplierBoxesKeepTheirOwnChoice)
{
    LocalCatalogueWindow w;
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* tab1;
        const char* tab3;
    };
    const Step steps[] = {
        {"tab 1 chooses 지역약품", [&] { w.choose(*w.form.cmbSeller, "지역약품"); }, "1 4", "closed"},
        {"tab 3 searches", [&] { w.search(*w.form.edItem2, ""); }, "1 4", "2 12"},
        {"tab 3 chooses 그룹약품", [&] { w.choose(*w.form.cmbSeller2, "그룹약품"); }, "1 4", "2"},
        {"tab 1's box closes without a choice", [&] { w.choose(*w.form.cmbSeller, ""); }, "1 4", "2"},
        {"tab 1 searches", [&] { w.search(*w.form.edItem, ""); }, "1 4", "2"},
        {"tab 1 chooses every supplier", [&] { w.choose(*w.form.cmbSeller, "전체공급업체"); },
         "1 2 3 4 5 6 7 8 9 10 12", "2"},
        {"tab 3 searches again", [&] { w.search(*w.form.edItem2, "B"); }, "1 2 3 4 5 6 7 8 9 10 12", "2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(w.masters(&TfrmOrdalo::sqlMain), step.tab1);
        EXPECT_EQ(w.masters(&TfrmOrdalo::sqlOtc), step.tab3);
    }
    EXPECT_TRUE(w.boxes.Shown.empty());
}

// A title click sorts the rows of the list on show, from that list's own
// statement, whichever list was built last; its mark cycles and the other
// marks clear.
TEST(CatalogueLists, TitleSortSortsEachTabsOwnList)
{
    LocalCatalogueWindow w;
    QTest::mouseClick(w.form.btSearch2, Qt::LeftButton);
    QTest::mouseClick(w.form.btSearch3, Qt::LeftButton);
    EXPECT_EQ(w.sortMarks(*w.form.rgList3), (std::vector<int>{0, 1, 0, 0, 0, 0}));
    struct Click {
        int page;
        TRealDBGrid* TfrmOrdalo::*grid;
        int column;
        const char* tab3;
        const char* tab4;
        std::vector<int> marks;
    };
    const Click clicks[] = {
        {3, &TfrmOrdalo::rgList2, 5, "12 2", "3 4 5 6 7 8 9 10", {0, 0, 0, 0, 0, 1}},
        {3, &TfrmOrdalo::rgList2, 5, "2 12", "3 4 5 6 7 8 9 10", {0, 0, 0, 0, 0, 2}},
        {4, &TfrmOrdalo::rgList3, 0, "2 12", "9 3 10 8 4 7 5 6", {1, 0, 0, 0, 0, 0}},
        {3, &TfrmOrdalo::rgList2, 5, "12 2", "9 3 10 8 4 7 5 6", {0, 0, 0, 0, 0, 1}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(std::to_string(click.page) + "/" + std::to_string(click.column));
        w.form.pcDrug->SetActivePageIndex(click.page);
        w.clickTitle(*(w.form.*click.grid), click.column);
        EXPECT_EQ(w.window.CurGoodsSet(), click.page == 3 ? w.form.sqlOtc : w.form.sqlESC);
        EXPECT_EQ(w.masters(&TfrmOrdalo::sqlOtc), click.tab3);
        EXPECT_EQ(w.masters(&TfrmOrdalo::sqlESC), click.tab4);
        EXPECT_EQ(w.sortMarks(*(w.form.*click.grid)), click.marks);
    }
}

// Whether `a` comes before `b` in the database's order of the values a list
// shows: no value first, then numbers by value, then texts by their bytes,
// an ASCII letter alike in either case (the catalogue's text columns).
bool comesBefore(const TVariant& a, const TVariant& b)
{
    const auto kind = [](const TVariant& v) { return v.IsNull() ? 0 : v.IsInteger() || v.IsFloat() ? 1 : 2; };
    if (kind(a) != kind(b))
        return kind(a) < kind(b);
    if (kind(a) == 1)
        return a.AsFloat() < b.AsFloat();
    const auto folded = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return text;
    };
    return kind(a) == 2 && folded(a.AsString()) < folded(b.AsString());
}

// A click on any column's title sorts the list by what that column shows,
// ascending and then descending; the catalogue gives every column at least
// two different values.
TEST(CatalogueLists, EveryTitleSortsByWhatItsColumnShows)
{
    LocalCatalogueWindow w;
    w.form.pcDrug->SetActivePageIndex(1);
    w.search(*w.form.edItem, "");
    ASSERT_EQ(w.masters(&TfrmOrdalo::sqlMain), "1 2 3 4 5 6 7 8 9 10 12");
    TRealDBGrid& grid = *w.form.rgList;
    TADOQuery& list = *w.form.sqlMain;
    ASSERT_GT(grid.ColumnCount(), 0);
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        const std::string field = grid.Columns(column).FieldName();
        SCOPED_TRACE(grid.Columns(column).Title() + " / " + field);
        for (const bool descending : {false, true}) {
            w.clickTitle(grid, column);
            ASSERT_EQ(grid.Columns(column).SortMark(), descending ? 2 : 1);
            std::vector<TVariant> shown;
            for (int row = 0; row < list.RecordCount(); ++row) {
                TADOQuery::TRowPeek peek(list, row);
                shown.push_back(list.FieldByName(field).Value());
            }
            ASSERT_EQ(shown.size(), 11u);
            for (std::size_t row = 1; row < shown.size(); ++row) {
                const TVariant& before = shown[row - 1];
                EXPECT_FALSE(descending ? comesBefore(before, shown[row]) : comesBefore(shown[row], before))
                    << "row " << row << ": " << before.AsString() << ", then " << shown[row].AsString();
            }
            const TVariant& lowest = descending ? shown.back() : shown.front();
            const TVariant& highest = descending ? shown.front() : shown.back();
            EXPECT_TRUE(comesBefore(lowest, highest)) << lowest.AsString() << " / " << highest.AsString();
        }
    }
}

// A list whose filters build the statement it already shows is not opened
// again (its title order stays), whatever another tab built meanwhile; a
// statement the database refuses shows "0" and runs again with the same
// filters; the count has thousands separators.
TEST(CatalogueLists, AListIsRebuiltOnlyForANewStatementOrAFailedOne)
{
    LocalCatalogueWindow w;
    w.form.pcDrug->SetActivePageIndex(3);
    w.search(*w.form.edItem2, "");
    w.clickTitle(*w.form.rgList2, 5);
    ASSERT_EQ(w.masters(&TfrmOrdalo::sqlOtc), "12 2");
    w.search(*w.form.edItem2, " ");
    EXPECT_EQ(w.masters(&TfrmOrdalo::sqlOtc), "12 2");
    EXPECT_EQ(w.sortMarks(*w.form.rgList2), (std::vector<int>{0, 0, 0, 0, 0, 0}));

    // Tab 2's list and tab 1's prescription group are the same statement.
    w.search(*w.form.edItem, "");
    ASSERT_EQ(w.masters(&TfrmOrdalo::sqlMain), "1 2 3 4 5 6 7 8 9 10 12");
    w.search(*w.form.edItem1, "");
    w.choose(*w.form.cmbItem0, "처방의약품");
    EXPECT_EQ(w.masters(&TfrmOrdalo::sqlMain), "1");
    EXPECT_EQ(w.form.lbCount->Caption(), "1");

    w.rig.exec("ALTER TABLE CTG_Disp RENAME TO CTG_Away");
    w.search(*w.form.edItem, "a");
    EXPECT_EQ(w.masters(&TfrmOrdalo::sqlMain), "closed");
    EXPECT_EQ(w.form.lbCount->Caption(), "0");
    EXPECT_TRUE(w.boxes.Shown.empty());
    w.rig.exec("ALTER TABLE CTG_Away RENAME TO CTG_Disp;"
               "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
               "INSERT INTO Goods_Master (Goods_Master_CD, CTG_CD, Goods_NM) SELECT i, 'ETC009', 'a' || i FROM n;"
               "INSERT INTO Goods_Info (Goods_CD, Goods_Master_CD, Seller_CD, Last_Price, Goods_Status, Goods_Cnt, "
               "Object_Stock_YN, Mono_Chk) SELECT 2000000000 + Goods_Master_CD, Goods_Master_CD, 71, 100, '00', 1, "
               "'N', 'N' FROM Goods_Master WHERE CTG_CD = 'ETC009'");
    w.search(*w.form.edItem, "a");
    EXPECT_EQ(w.form.lbCount->Caption(), "1,001");
}

// A search edit takes no more than its list statement can run with: what is
// pasted or typed beyond that stays out, and the pharmacist is told so; the
// full edit searches.
TEST(CatalogueLists, SearchEditsHoldWhatTheListCanRun)
{
    LocalCatalogueWindow w;
    const struct {
        int page;
        TwEdit* edit;
        ListQuery list;
    } tabs[] = {
        {1, w.form.edItem, &TfrmOrdalo::sqlMain},
        {2, w.form.edItem1, &TfrmOrdalo::sqlEtc},
        {3, w.form.edItem2, &TfrmOrdalo::sqlOtc},
        {4, w.form.edItem3, &TfrmOrdalo::sqlESC},
    };
    const QString longest(kMaxSearchChars, QChar(u'약'));
    // The messages shown since the last look, each naming the limit.
    const auto toldSoFar = [&] {
        QCoreApplication::processEvents();
        for (const ShownBox& box : w.boxes.Shown) {
            EXPECT_EQ(box.kind, ShownBox::Kind::PlainMessage);
            EXPECT_NE(box.text.find(std::to_string(kMaxSearchChars)), std::string::npos) << box.text;
        }
        const std::size_t told = w.boxes.Shown.size();
        w.boxes.Shown.clear();
        return told;
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.page);
        w.form.pcDrug->SetActivePageIndex(tab.page);
        tab.edit->clear();

        QGuiApplication::clipboard()->setText(QStringLiteral("비타민"));
        tab.edit->paste();
        EXPECT_EQ(tab.edit->text(), QStringLiteral("비타민"));
        EXPECT_EQ(toldSoFar(), 0u);

        tab.edit->clear();
        QGuiApplication::clipboard()->setText(longest + QStringLiteral("넘침"));
        tab.edit->paste();
        EXPECT_EQ(tab.edit->text(), longest);
        EXPECT_EQ(toldSoFar(), 1u);

        QTest::keyClick(tab.edit, Qt::Key_A);
        EXPECT_EQ(tab.edit->text(), longest);
        EXPECT_EQ(toldSoFar(), 1u);

        QTest::keyClick(tab.edit, Qt::Key_Return);
        EXPECT_EQ(w.masters(tab.list), "");
        EXPECT_EQ(toldSoFar(), 0u);
    }
}

// A list shows the figures of the moment it is built for: built again once
// a special price has started, with the same filters, it shows that price; a
// title click re-sorts the rows of its own moment, whatever list was built
// since; a goods-info reply's price reaches the next list built.
TEST(CatalogueLists, ListsShowTheFiguresOfTheirMoment)
{
    LocalCatalogueWindow w;
    // Master 4's special price of 1500 starts a second after noon.
    const std::string noon = "20240615120000";
    const std::string secondAfter = "20240615120001";
    const auto figures = [&](ListQuery list) {
        TADOQuery& query = *(w.form.*list);
        std::string out;
        for (int row = 0; query.Active() && row < query.RecordCount(); ++row) {
            TADOQuery::TRowPeek peek(query, row);
            out += (out.empty() ? "" : " ") + query.FieldByName("Goods_Master_CD").AsString() + "/"
                + query.FieldByName("Price_L").AsString() + "/" + query.FieldByName("SaleType").AsString();
        }
        return out;
    };
    const auto at = [&](const std::string& moment, std::function<void()> act) {
        return [&w, moment, act] {
            w.window.StartStamp() = moment;
            act();
        };
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* tab1;
        const char* tab4;
    };
    const Step steps[] = {
        {"tab 1 at noon", at(noon, [&] { w.search(*w.form.edItem, "체온"); }), "4/1900/일반", ""},
        {"the same search a second later", at(secondAfter, [&] { w.search(*w.form.edItem, "체온"); }), "4/1500/특가",
         ""},
        {"tab 1 at noon again", at(noon, [&] { w.search(*w.form.edItem, "체온계"); }), "4/1900/일반", ""},
        {"tab 4 a second later", at(secondAfter, [&] { w.choose(*w.form.cmbItem2, "의료기기"); }), "4/1900/일반",
         "4/1500/특가"},
        {"a title click on tab 1",
         [&] {
             w.form.pcDrug->SetActivePageIndex(1);
             w.clickTitle(*w.form.rgList, 5);
         },
         "4/1900/일반", "4/1500/특가"},
        {"tab 3 a second later", at(secondAfter, [&] { w.search(*w.form.edItem2, ""); }), "4/1900/일반", "4/1500/특가"},
        {"a goods-info reply lowers an offer's price",
         [&] {
             w.window.XmlMode() = MallReplyKind::GoodsInfo;
             w.window.ParseMallReply("<GOODS_CD>1000000401</GOODS_CD><GOODS_CNT>5</GOODS_CNT><GOODS_SALES_TYPE>0"
                                     "</GOODS_SALES_TYPE><LAST_PRICE>1200</LAST_PRICE><GOODS_STATUS>00</GOODS_STATUS>"
                                     "</GOODS_INFO>");
             w.search(*w.form.edItem, "D체온");
         },
         "4/1200/특가", "4/1500/특가"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(figures(&TfrmOrdalo::sqlMain), step.tab1);
        EXPECT_EQ(figures(&TfrmOrdalo::sqlESC), step.tab4);
    }
    EXPECT_TRUE(w.boxes.Shown.empty());
}

// Every change the pharmacist makes to a list tab re-reads the cart from the
// mall and shows the right-hand panels with an empty offer list, unless the
// tab's list is built on its first showing, which shows its first product's
// offers; HOME hides them; a page the program selects re-reads nothing. The
// hub tab lists the hub goods and points the detail pane at their page.
TEST(CatalogueLists, TheUsersTabChangesReReadTheCart)
{
    LocalCatalogueWindow w;
    MallServer mall(catalogueFixture());
    const std::string cookie = mall.signIn();
    w.window.MallUrl() = mall.url();
    w.form.IdHTTP1->ContentType = "application/x-www-form-urlencoded";
    w.form.IdHTTP1->CustomHeaders = {"Cookie: " + cookie};
    w.window.SetMonoEnabled(true);
    w.form.pcDrug->setTabVisible(5, true);
    const auto cartReads = [&] {
        const auto requests = mall.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const MallServer::LoggedRequest& r) { return r.target == "/cs/cart/cartList.do"; });
    };
    QTabBar* tabs = w.form.pcDrug->tabBar();
    struct Step {
        const char* what;
        std::function<void()> act;
        long cartReads;
        bool panels;
        const char* shownMaster; // the product of the offer panel
    };
    const auto clickTab = [&](int index) {
        return [&, index] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center()); };
    };
    const Step steps[] = {
        {"the user clicks tab 3", clickTab(3), 1, true, "2"},
        {"the program selects tab 2", [&] { w.form.pcDrug->SetActivePageIndex(2); }, 1, true, "2"},
        {"the user clicks HOME", clickTab(0), 1, false, ""},
        {"the user clicks tab 3 again", clickTab(3), 2, true, ""},
        {"the user clicks the hub tab", clickTab(5), 3, true, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(cartReads(), step.cartReads);
        EXPECT_EQ(w.form.pnlRight->isVisible(), step.panels);
        EXPECT_EQ(w.form.pnlCartA->isVisible(), step.panels);
        if (step.panels) {
            EXPECT_EQ(w.window.CurMasterCD(), step.shownMaster);
        }
    }
    EXPECT_TRUE(w.boxes.Shown.empty()) << w.boxes.Shown.front().text;
    EXPECT_EQ(w.masters(&TfrmOrdalo::sqlOtc), "2 12");
    EXPECT_EQ(w.masters(&TfrmOrdalo::sqlEtc), "closed");
    // The hub list has no order of its own.
    std::vector<std::string> hub = words(w.masters(&TfrmOrdalo::sqlMono));
    std::sort(hub.begin(), hub.end());
    EXPECT_EQ(hub, (std::vector<std::string>{"1", "13"}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto requests = mall.requests();
            return std::any_of(requests.begin(), requests.end(), [](const MallServer::LoggedRequest& r) {
                return r.method == "GET" && r.target.find("/ajax/goodsDtailCs.do?") == 0
                    && r.target.ends_with("&goodsInfoDataBean.monoGoodsYn=Y");
            });
        },
        30000));
}

} // namespace
} // namespace ordalo::test
