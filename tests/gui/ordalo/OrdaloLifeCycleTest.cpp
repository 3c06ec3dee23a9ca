#include "OrdaloAccess.h"
#include "OrdaloWindowRig.h"
#include "StartUpServers.h"
#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "platform/app/TestBoxes.h"
#include "platform/widgets/TRealDBGrid.h"
#include "support/TempDir.h"
#include "support/Wait.h"

#include <QDateTime>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <vector>

namespace ordalo::test {
namespace {

class OrdaloLifeCycle : public ::testing::Test {
protected:
    OrdaloWindowRig rig;
    TfrmOrdalo& form = rig.form();
    TfrmOrdaloAccess window{form};
};

// Only F7 with exactly Ctrl (the keypad flag aside) toggles the debug mode
// and the debug button and memo, whichever control it is pressed in (the
// window sees the keys first); a second press returns to the start.
TEST_F(OrdaloLifeCycle, CtrlF7AloneTogglesDebugMode)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers shift;
        bool toggles;
    };
    const Case cases[] = {
        {Qt::Key_F7, Qt::ControlModifier, true},
        {Qt::Key_F7, Qt::ControlModifier | Qt::KeypadModifier, true},
        {Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_F7, Qt::NoModifier, false},
        {Qt::Key_F8, Qt::ControlModifier, false},
    };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kPatience));
    // The debug mode as the control saw it when the key reached it.
    bool seenByTheGrid = false;
    form.rgList->OnKeyDown = [&, own = form.rgList->OnKeyDown](TRealDBGrid* grid, int& key,
                                                               Qt::KeyboardModifiers shift) {
        seenByTheGrid = DebugMode;
        own(grid, key, shift);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.shift.toInt()).toString().toStdString());
        for (const bool expected : {c.toggles, false}) {
            QTest::keyClick(form.rgList, static_cast<Qt::Key>(c.key), c.shift);
            EXPECT_EQ(DebugMode, expected);
            EXPECT_EQ(seenByTheGrid, expected);
            EXPECT_EQ(form.Button1->isHidden(), !expected);
            EXPECT_EQ(form.Memo1->isHidden(), !expected);
        }
    }
}

// Every list grid's first six columns keep their design share of the grid's
// width, truncated to whole pixels, but for a price or quantity column too
// narrow for its widest figure: that one is widened by pixels that the text
// columns give, so the columns together keep their width. Wide enough, every
// column keeps its share. The cart lines do the same, and their hidden
// seventh column keeps its width; the top bar's band leaves the banner room.
TEST_F(OrdaloLifeCycle, ResizeKeepsTheColumnsShares)
{
    struct Grid {
        std::vector<TRealDBGrid*> grids;
        std::vector<int> design;
        int designWidth;
        std::set<int> figures;
    };
    const Grid grids[] = {
        {{form.rgList, form.rgList1, form.rgList2, form.rgList3, form.rgMono}, {63, 240, 72, 133, 74, 60}, 661, {5}},
        {{form.rgSelCart}, {150, 66, 59, 50, 30, 50}, 446, {3, 4, 5}},
    };
    const int hiddenWidth = form.rgSelCart->Columns(6).Width();
    for (const int width : {661, 500, 1000, 300}) {
        SCOPED_TRACE(width);
        for (const Grid& g : grids)
            for (TRealDBGrid* grid : g.grids)
                grid->resize(width, grid->height());
        form.pnlTop->resize(width + 300, form.pnlTop->height());
        form.FormResize(&form);
        for (const Grid& g : grids)
            for (TRealDBGrid* grid : g.grids) {
                SCOPED_TRACE(grid->objectName().toStdString());
                int shares = 0;
                int widths = 0;
                for (int i = 0; i < 6; ++i) {
                    const int share = static_cast<int>(std::trunc(width * g.design[i] / double(g.designWidth)));
                    const int shown = grid->Columns(i).Width();
                    shares += share;
                    widths += shown;
                    if (width >= 1000)
                        EXPECT_EQ(shown, share) << "column " << i;
                    else if (g.figures.count(i))
                        EXPECT_GE(shown, share) << "column " << i;
                    else
                        EXPECT_LE(shown, share) << "column " << i;
                }
                EXPECT_EQ(widths, shares);
            }
        EXPECT_EQ(form.rgSelCart->Columns(6).Width(), hiddenWidth);
        EXPECT_EQ(form.Shape10->width(), width + 100);
    }
}

// At the first showing the columns take their shares of the width the grids
// are shown at, the right panel and the cart area in place.
TEST_F(OrdaloLifeCycle, TheFirstShowingSharesTheGridsAsShown)
{
    struct Grid {
        TRealDBGrid* grid;
        int designColumns;
        int designWidth;
    };
    const Grid grids[] = {{form.rgList, 642, 661}, {form.rgSelCart, 405, 446}};
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kPatience));
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.grid->objectName().toStdString());
        int columns = 0;
        for (int i = 0; i < 6; ++i)
            columns += g.grid->Columns(i).Width();
        // Each share truncated: the six lose less than a pixel each.
        const double shares = g.grid->width() * g.designColumns / double(g.designWidth);
        EXPECT_GT(columns, shares - 6);
        EXPECT_LE(columns, shares);
    }
}

// The exit question: "아니요" keeps the window and every table as it was;
// "예" and 0 (another box was open) close it, empty the eight tables but the
// suppliers' ticks, close the connection and compact the file the connection
// uses.
TEST_F(OrdaloLifeCycle, ClosingAsksAndEmptiesAllButTheSupplierTicks)
{
    struct Case {
        const char* what;
        int answer;
        bool closes;
    };
    const Case cases[] = {{"아니요", 2, false}, {"예", 1, true}, {"no box", 0, true}};
    const char* const tables[] = {"CTG_Disp",    "Disp_Goods_Group", "Goods_Info",     "Goods_Master",
                                  "Seller_Info", "Seller_Info_Area", "Spc_Goods_Info", "Cart"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrdaloWindowRig rig;
        TfrmOrdalo& form = rig.form();
        const std::filesystem::path file = rig.database();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kPatience));
        for (const char* table : tables)
            rig.exec(std::string("INSERT INTO ") + table + " DEFAULT VALUES");
        rig.exec("INSERT INTO Seller_Chk (SELLER_CD, sCheck) VALUES (7, 1);"
                 "CREATE TABLE Filler (x); INSERT INTO Filler VALUES (zeroblob(200000)); DROP TABLE Filler;");
        const auto sizeBefore = std::filesystem::file_size(file);

        TestBoxes boxes{c.answer};
        form.spEndClick(nullptr);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].caption, "종료확인");
        EXPECT_EQ(boxes.Shown[0].buttons, (std::vector<std::string>{"예", "아니요"}));
        EXPECT_EQ(boxes.Shown[0].icon, 1);
        EXPECT_EQ(form.isVisible(), !c.closes);
        EXPECT_EQ(dmOrdalo->conOrdaloData.Connected(), !c.closes);
        dmOrdalo->conOrdaloData.Close();
        for (const char* table : tables) {
            EXPECT_EQ(rig.rows(std::string("SELECT count(*) FROM ") + table) == "0", c.closes) << table;
        }
        EXPECT_EQ(rig.rows("SELECT SELLER_CD FROM Seller_Chk"), "7");
        EXPECT_EQ(std::filesystem::file_size(file) < sizeBefore, c.closes);
    }
}

// A program folder whose name holds what a connection string gives a meaning
// to: the window opens the database file of that folder, and closing it
// compacts that same file.
TEST(OrdaloProgramFolder, AnyFolderNameNamesItsOwnDatabase)
{
    for (const std::string name : {"약국;Data Source=다른곳", "a=b", "\"따옴표\"", "'작은따옴표'", "끝;"}) {
        SCOPED_TRACE(name);
        OrdaloWindowRig rig(name);
        TfrmOrdalo& form = rig.form();
        rig.exec("INSERT INTO Goods_Info (Goods_CD, MONO_CASE) VALUES (1, 'Y');"
                 "CREATE TABLE Filler (x); INSERT INTO Filler VALUES (zeroblob(200000)); DROP TABLE Filler;");
        const auto sizeBefore = std::filesystem::file_size(rig.database());
        TestBoxes boxes{1};
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kPatience));
        EXPECT_TRUE(dmOrdalo->conOrdaloData.Connected());
        EXPECT_EQ(dmOrdalo->conOrdaloData.DataSource(), rig.database().string());
        EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info WHERE MONO_CASE IS NOT NULL"), "0")
            << "the first showing's statement reached the folder's file";

        form.spEndClick(nullptr);
        EXPECT_FALSE(form.isVisible());
        EXPECT_LT(std::filesystem::file_size(rig.database()), sizeBefore);
        EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info"), "0");
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].caption, "종료확인");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.programDir().parent_path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "nothing beside the program folder";
    }
}

// Every activation stamps the time; only the first runs the start-up, which
// ends at once without a sign-in. The first showing makes the desktop
// shortcut anew, selects page 1 and clears the hub marks.
TEST_F(OrdaloLifeCycle, ShowingAndActivations)
{
    const std::filesystem::path launcher = startUpServers().desktop / "바로 Ordalo.desktop";
    writeFile(launcher, "stale");
    rig.exec("INSERT INTO Goods_Info (Goods_CD, MONO_CASE) VALUES (1, 'Y')");
    const QString before = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    TestBoxes boxes;
    form.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.FirstActivate(); }, 30000));
    const QString after = QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
    const QString stamp = QString::fromStdString(window.StartStamp());
    EXPECT_TRUE(std::regex_match(window.StartStamp(), std::regex("[0-9]{14}"))) << window.StartStamp();
    EXPECT_TRUE(before <= stamp && stamp <= after) << stamp.toStdString();
    EXPECT_FALSE(window.BannerReady());
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info WHERE MONO_CASE IS NOT NULL"), "0");

    const std::string text = readFile(launcher);
    EXPECT_NE(text.find("Comment=바로 Ordalo V1.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Path=" + rig.programDir().string() + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find((rig.programDir() / "Ordalo_pro.exe").string()), std::string::npos) << text;

    // A later activation renews the stamp and nothing else.
    rig.exec("INSERT INTO Goods_Info (Goods_CD, MONO_CASE) VALUES (2, 'Y')");
    window.StartStamp().clear();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isActiveWindow(); }, 30000));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.StartStamp().empty(); }, 30000));
    EXPECT_EQ(rig.rows("SELECT count(*) FROM Goods_Info WHERE MONO_CASE IS NOT NULL"), "1");
    EXPECT_TRUE(boxes.Shown.empty());
}

} // namespace
} // namespace ordalo::test
