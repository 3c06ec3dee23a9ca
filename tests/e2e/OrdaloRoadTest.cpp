#include "PharmacistSteps.h"
#include "ProgramRun.h"
#include "StandInSite.h"
#include "UserInput.h"
#include "gui/ordalo/Ordalo.h"
#include "ordering/CartDeleteQuestions.h"
#include "platform/app/TestBoxes.h"
#include "platform/system/TINetDetector.h"
#include "platform/web/TWebBrowser.h"
#include "platform/widgets/TClickLabel.h"
#include "platform/widgets/TPageControl.h"
#include "platform/widgets/TRealDBGrid.h"
#include "platform/widgets/TwEdit.h"
#include "platform/widgets/TwLabel.h"
#include "platform/widgets/TwNumLabel.h"
#include "support/Wait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace ordalo::test {
namespace {

// Pages of the catalogue page control.
constexpr int kHomePage = 0;
constexpr int kAllGoodsPage = 1;
constexpr int kOverTheCounterPage = 3;

// A whole number as the grids and labels show it ("#,##0").
std::string grouped(const std::string& number)
{
    const std::size_t first = !number.empty() && number.front() == '-' ? 1 : 0;
    std::string shown = number.substr(0, first);
    for (std::size_t i = first; i < number.size(); ++i) {
        if (i > first && (number.size() - i) % 3 == 0)
            shown += ',';
        shown += number[i];
    }
    return shown;
}

std::vector<std::string> sorted(std::vector<std::string> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// One cart line as the client shows it and as the mall keeps it.
std::string cartLine(const std::string& product, const std::string& maker, const std::string& unit,
                     const std::string& price, const std::string& quantity, const std::string& amount)
{
    return product + " | " + maker + " | " + unit + " | " + price + " x " + quantity + " = " + amount;
}

// What the pharmacist does after the start-up, step by step, each step
// checking what the windows show against what the mall keeps.
class Road {
public:
    Road(StandInSite& site, TfrmOrdalo& form, TestBoxes& boxes)
        : m_site(site)
        , m_form(form)
        , m_boxes(boxes)
    {
    }

    // Signed in, the catalogue came over FTP with its signature, was
    // unpacked and imported; the goods the pharmacy may not see are gone,
    // and the first tab lists the rest.
    void catalogueArrived()
    {
        const std::vector<std::string> fetched = m_site.ftp().retrieved();
        EXPECT_TRUE(contains(fetched, "ordalo.zip"));
        EXPECT_TRUE(contains(fetched, "ordalo.zip.minisig"));
        const long offers = std::stol(m_site.databaseRows("SELECT count(*) FROM Goods_Info"));
        EXPECT_GT(offers, 0);
        EXPECT_LT(offers, m_site.catalogue().offers);
        EXPECT_EQ(m_form.pcDrug->ActivePageIndex(), kAllGoodsPage);
        EXPECT_FALSE(shownRows(*m_form.rgList).empty());
        EXPECT_TRUE(shownRows(*m_form.rgCart).empty());
    }

    // The over-the-counter tab lists the over-the-counter part of the catalogue.
    void browseATab()
    {
        chooseTab(*m_form.pcDrug, kOverTheCounterPage);
        waitUntil([&] { return !shownRows(*m_form.rgList2).empty(); }, "the over-the-counter list");
        EXPECT_EQ(m_form.pcDrug->ActivePageIndex(), kOverTheCounterPage);
        const std::vector<ShownRow> rows = shownRows(*m_form.rgList2);
        EXPECT_LT(rows.size(), shownRows(*m_form.rgList).size());
        for (const ShownRow& row : rows) {
            EXPECT_EQ(row.at("분류"), "일반") << row.at("상 품 명");
            m_browsed.push_back(row.at("상 품 명"));
        }
    }

    // Searches the tab for a product seen there by its name and opens its
    // offers with a double click, until one has two priced offers or more
    // that are not sold out.
    void searchAndOpenOffers()
    {
        for (const std::string& name : m_browsed) {
            typeInto(*m_form.edItem2, name);
            QTest::keyClick(m_form.edItem2, Qt::Key_Return);
            waitUntil([&] { return onlyProductsNamed(name); }, "the search for " + name);
            const std::vector<ShownRow> found = shownRows(*m_form.rgList2);
            const auto product = std::find_if(found.begin(), found.end(),
                                              [&](const ShownRow& row) { return row.at("상 품 명") == name; });
            ASSERT_NE(product, found.end()) << name;
            openOffers(*m_form.rgList2, static_cast<int>(product - found.begin()));
            EXPECT_EQ(m_form.lbItemName->Caption(), name);
            const std::vector<ShownRow> offers = shownRows(*m_form.rgBusiList);
            EXPECT_EQ(m_form.lbSelCnt->Caption(), std::to_string(offers.size()));
            m_offers.clear();
            for (std::size_t i = 0; i < offers.size(); ++i)
                if (offers[i].at("가격구분") != "품절" && offers[i].at("가격") != "0")
                    m_offers.push_back(static_cast<int>(i));
            if (m_offers.size() >= 2)
                return;
        }
        FAIL() << "no product of the tab has two priced offers that are not sold out";
    }

    // Two offers of the product into the cart, with their quantities.
    void addTwoOffers()
    {
        for (const auto& [offer, quantity] : {std::pair{m_offers[0], "3"}, std::pair{m_offers[1], "2"}}) {
            addOffer(m_form, offer, quantity);
            EXPECT_EQ(m_form.lbCartInfo->Caption(), "장바구니 추가 완료");
            EXPECT_EQ(m_form.edAmount->Text(), "1");
        }
        EXPECT_EQ(m_site.mallCart().size(), 2u);
        expectTheCartTheMallKeeps();
    }

    // The quantity of the first supplier's line typed over in the line grid:
    // the line chosen, the arrow keys to its quantity, the new figure and Enter.
    void changeAQuantity()
    {
        showLinesOfSupplier(0);
        TRealDBGrid& lines = *m_form.rgSelCart;
        clickCell(lines, 0, "상품명");
        while (lines.currentIndex().column() < lines.ColumnCount()
               && lines.Columns(lines.currentIndex().column()).Title() != "수량")
            QTest::keyClick(&lines, Qt::Key_Right);
        QTest::keyClicks(&lines, "7");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no editor in the quantity cell";
        EXPECT_EQ(editor->text(), "7");
        QTest::keyClick(editor, Qt::Key_Return);
        const ShownRow line = shownRows(lines).at(0);
        EXPECT_EQ(line.at("수량"), "7");
        m_kept = line.at("상품명");
        // The summary's footer follows at its next refresh, not here.
        expectTheCartTheMallKeeps(false);
    }

    // The other supplier's line deleted, the question answered "예".
    void deleteALine()
    {
        const std::vector<ShownRow> suppliers = shownRows(*m_form.rgCart);
        ASSERT_EQ(suppliers.size(), 2u);
        showLinesOfSupplier(1);
        const std::string deleted = shownRows(*m_form.rgSelCart).at(0).at("상품명");
        clickCell(*m_form.rgSelCart, 0, "상품명");
        const std::size_t before = m_boxes.Shown.size();
        click(*m_form.btItemDel);
        ASSERT_EQ(m_boxes.Shown.size(), before + 1);
        const ShownBox& question = m_boxes.Shown.back();
        EXPECT_EQ(question.caption, "삭제확인");
        EXPECT_NE(question.text.find(deleted), std::string::npos) << question.text;
        EXPECT_NE(question.text.find(kCartLineDeleteWords), std::string::npos) << question.text;
        ASSERT_EQ(m_site.mallCart().size(), 1u);
        expectTheCartTheMallKeeps();
    }

    // The order button opens the mall's cart page in the HOME pane; back on
    // a catalogue tab it presses the page's buy button. The mall takes
    // exactly the cart the client showed.
    void order()
    {
        const std::vector<TCart_Goods> cart = m_site.mallCart();
        ASSERT_EQ(cart.size(), 1u);
        EXPECT_EQ(cart[0].Goods_NM, m_kept);
        EXPECT_EQ(cart[0].Order_Qty, "7");

        click(*m_form.btOrder);
        waitUntil(
            [&] {
                return m_form.pcDrug->ActivePageIndex() == kHomePage && !m_form.webStart->Busy()
                    && m_form.webStart->LocationURL() == m_site.mall().url() + "/cart/cartList.do";
            },
            "the mall's cart page in the HOME pane");
        const std::string page = m_form.webStart->DocumentOuterHtml();
        EXPECT_NE(page.find("<td>" + m_kept + "</td><td>7</td>"), std::string::npos) << page;
        EXPECT_TRUE(m_site.mallOrders().empty());

        chooseTab(*m_form.pcDrug, kAllGoodsPage);
        waitUntil([&] { return m_form.btOrder->isVisible(); }, "the cart panel back beside the catalogue");
        click(*m_form.btOrder);
        waitUntil([&] { return !m_site.mallOrders().empty(); }, "the mall's order");
        EXPECT_EQ(m_site.mallOrders(), std::vector<std::string>{cart[0].Goods_CD + ":7"});
        EXPECT_TRUE(m_site.mallCart().empty());
    }

    // Back on a catalogue tab, the cart is read from the mall again: empty.
    void cartEmptyAfterTheOrder()
    {
        chooseTab(*m_form.pcDrug, kAllGoodsPage);
        waitUntil([&] { return shownRows(*m_form.rgCart).empty(); }, "the empty cart after the order");
        EXPECT_TRUE(shownRows(*m_form.rgSelCart).empty());
        EXPECT_EQ(m_form.lbcmPrice->text().toStdString(), "0");
    }

    // The exit button, its question answered "예".
    void leave() { click(*m_form.spEnd); }

private:
    bool onlyProductsNamed(const std::string& name) const
    {
        const std::vector<ShownRow> rows = shownRows(*m_form.rgList2);
        return !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](const ShownRow& row) {
            return row.at("상 품 명").find(name) != std::string::npos;
        });
    }

    // Makes a supplier of the summary current: the line grid shows the
    // mall's lines of that supplier (once the grid's row-change delay has
    // passed).
    void showLinesOfSupplier(int row)
    {
        const std::string supplier = shownRows(*m_form.rgCart).at(static_cast<std::size_t>(row)).at("공급업체");
        clickCell(*m_form.rgCart, row, "공급업체");
        if (!WaitUntil([&] { return shownLines() == mallLinesOf(supplier); }))
            ADD_FAILURE() << "the line grid does not show the mall's lines of " << supplier;
        EXPECT_EQ(shownLines(), mallLinesOf(supplier)) << supplier;
    }

    std::vector<std::string> shownLines() const
    {
        std::vector<std::string> lines;
        for (const ShownRow& row : shownRows(*m_form.rgSelCart))
            lines.push_back(cartLine(row.at("상품명"), row.at("제조사"), row.at("포장단위"), row.at("단가"),
                                     row.at("수량"), row.at("금액")));
        return sorted(lines);
    }

    std::vector<std::string> mallLinesOf(const std::string& supplier) const
    {
        std::vector<std::string> lines;
        for (const TCart_Goods& line : m_site.mallCart())
            if (line.Seller_NM == supplier)
                lines.push_back(cartLine(line.Goods_NM, line.Mafc_NM, line.Goods_Unit, grouped(line.Last_Price),
                                         line.Order_Qty, grouped(line.Buy_Price)));
        return sorted(lines);
    }

    // The summary lists each supplier of the mall's cart with its total,
    // and each supplier's lines are the mall's lines of that supplier; the
    // footer shows the whole total and the number of suppliers.
    void expectTheCartTheMallKeeps(bool withFooter = true)
    {
        std::map<std::string, long long> totals;
        long long total = 0;
        for (const TCart_Goods& line : m_site.mallCart()) {
            totals[line.Seller_NM] += std::stoll(line.Buy_Price);
            total += std::stoll(line.Buy_Price);
        }
        std::vector<std::string> expected;
        for (const auto& [supplier, amount] : totals)
            expected.push_back(supplier + " " + grouped(std::to_string(amount)));
        std::vector<std::string> shown;
        for (const ShownRow& row : shownRows(*m_form.rgCart))
            shown.push_back(row.at("공급업체") + " " + row.at("주문액"));
        EXPECT_EQ(sorted(shown), expected);
        if (withFooter) {
            EXPECT_EQ(m_form.lbcmPrice->text().toStdString(), grouped(std::to_string(total)));
            // An empty cart shows no count.
            EXPECT_EQ(m_form.lbCMCnt->Caption(), totals.empty() ? "" : std::to_string(totals.size()));
        }
        for (int row = 0; row < static_cast<int>(shown.size()); ++row)
            showLinesOfSupplier(row);
    }

    StandInSite& m_site;
    TfrmOrdalo& m_form;
    TestBoxes& m_boxes;
    std::vector<std::string> m_browsed;
    std::vector<int> m_offers;
    std::string m_kept;
};

// The whole program as a pharmacist meets it, from the sign-in to the
// order, in a program folder of its own, against the stand-in mall and a
// real FTP server: every step on the real widgets, every cart the client
// shows compared with the cart the mall keeps, and the order the mall took
// with the cart the client showed last.
TEST(EndToEnd, FromTheSignInToTheOrder)
{
    if (!ComputerIsOnline())
        GTEST_SKIP() << "the login window signs in only while the computer is online";
    StandInSite site(60);
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(site.programDir());

    TestBoxes boxes;
    ProgramScript script;
    script.atLogin = signIn;
    script.afterStartUp = [&](TfrmOrdalo& form) {
        Road road(site, form, boxes);
        for (void (Road::*step)() :
             {&Road::catalogueArrived, &Road::browseATab, &Road::searchAndOpenOffers, &Road::addTwoOffers,
              &Road::changeAQuantity, &Road::deleteALine, &Road::order, &Road::cartEmptyAfterTheOrder, &Road::leave}) {
            (road.*step)();
            if (::testing::Test::HasFatalFailure())
                return;
        }
    };
    const ProgramRun run = runProgram(script);
    std::filesystem::current_path(previousFolder);

    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.startedUp);
    for (const std::string& failure : run.failures)
        ADD_FAILURE() << failure;
    // No box but the delete question and the exit question.
    std::vector<std::string> shown;
    for (const ShownBox& box : boxes.Shown)
        shown.push_back(box.caption + ": " + box.text);
    ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
    EXPECT_EQ(boxes.Shown[0].caption, "삭제확인");
    EXPECT_EQ(boxes.Shown[1].caption, "종료확인");
    // Closed, the program emptied its tables.
    EXPECT_EQ(site.databaseRows("SELECT count(*) FROM Goods_Info"), "0");
    EXPECT_EQ(site.databaseRows("SELECT count(*) FROM Cart"), "0");
}

} // namespace
} // namespace ordalo::test
