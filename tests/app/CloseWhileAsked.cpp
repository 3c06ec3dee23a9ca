// The program in a process of its own, ended as a pharmacist may end it:
//
//   close_while_asked MODE
//
// runs the program block in the folder that is current, against the
// stand-in site whose settings come from the environment, and
//   signed-in  signs in, presses the main window's 종료 and, while the exit
//              question is open, asks the main window to close as its close
//              box does;
//   at-login   presses the login window's 종료 and does the same;
//   login      presses the login window's 종료 once the login window shows,
//              the exit question answered yes.
// Exits with 0 when the program ended by itself with nothing left undone:
// in the first two modes the close request came while the question was
// open and the closing emptied the catalogue; in the last the login window
// showed.

#include "e2e/PharmacistSteps.h"
#include "e2e/ProgramRun.h"
#include "e2e/UserInput.h"
#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "gui/login/Unit_login.h"
#include "gui/ordalo/Ordalo.h"
#include "gui/screen/TFrmUserMsg.h"
#include "platform/app/TApplication.h"
#include "platform/app/TestBoxes.h"
#include "support/HeadlessEnvironment.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Set once the close request went to the main window while the exit
// question was open.
bool requestedWhileAsked = false;
bool loginShown = false;

// Once the exit question is open, asks the main window to close as the
// window system does when its close box is pressed. Should the program not
// end after that, it is ended as a failure rather than left to hang.
void requestCloseOnceAsked()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (!QTest::qWaitFor([] { return FrmUserMsg && FrmUserMsg->isVisible(); }, 60000) || !frmOrdalo)
            return;
        requestedWhileAsked = true;
        QCloseEvent close;
        QCoreApplication::sendEvent(frmOrdalo->windowHandle(), &close);
        QTimer::singleShot(60000, QCoreApplication::instance(), [] {
            std::fputs("the program still ran after the close request\n", stderr);
            Application->Terminate();
            requestedWhileAsked = false;
        });
    });
}

// Presses `button` with the exit question shown for real and a close
// request sent while it is open.
void pressEndWhileAsked(QToolButton& button)
{
    const RealBoxes real;
    requestCloseOnceAsked();
    ordalo::test::click(button);
}

// Rows left in the catalogue's product table, -1 when it cannot be read.
long goodsLeft()
{
    const std::filesystem::path file = std::filesystem::path(DBDir) / ordalo::kDatabaseFile;
    sqlite3* db = nullptr;
    long rows = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT count(*) FROM Goods_Info", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        rows = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "signed-in" && mode != "at-login" && mode != "login") {
        std::fputs("usage: close_while_asked signed-in|at-login|login\n", stderr);
        return 2;
    }
    ordalo::test::PrepareHeadlessEnvironment();
    // Boxes other than the exit question of the first two modes are answered
    // with their first button; a failed run tells them.
    TestBoxes boxes;
    ordalo::test::ProgramScript script;
    if (mode == "signed-in") {
        script.atLogin = ordalo::test::signIn;
        script.afterStartUp = [](TfrmOrdalo& form) { pressEndWhileAsked(*form.spEnd); };
    } else if (mode == "at-login") {
        script.atLogin = [](TfrmLogin& login) { pressEndWhileAsked(*login.spEnd); };
    } else {
        script.atLogin = [](TfrmLogin& login) {
            loginShown = true;
            ordalo::test::click(*login.spEnd);
        };
    }
    const ordalo::test::ProgramRun run = ordalo::test::runProgram(script);
    bool ok = run.status == 0 && run.failures.empty();
    if (mode == "login")
        ok = ok && loginShown;
    else
        ok = ok && requestedWhileAsked && goodsLeft() == 0;
    if (mode == "signed-in")
        ok = ok && run.startedUp;
    if (ok)
        return 0;
    std::fprintf(stderr, "ended with %d, close requested while asked: %d, goods left: %ld, login shown: %d\n",
                 run.status, requestedWhileAsked, goodsLeft(), loginShown);
    for (const ShownBox& box : boxes.Shown)
        std::fprintf(stderr, "box: %s: %s\n", box.caption.c_str(), box.text.c_str());
    for (const std::string& failure : run.failures)
        std::fprintf(stderr, "failure: %s\n", failure.c_str());
    return 1;
}
