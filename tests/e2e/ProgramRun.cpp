#include "ProgramRun.h"

#include "app/Ordalo_pro.h"
#include "gui/login/Unit_login.h"
#include "gui/ordalo/Ordalo.h"
#include "gui/ordalo/OrdaloAccess.h"
#include "platform/app/TApplication.h"

#include <QCoreApplication>
#include <QTimer>

#include <exception>

namespace ordalo::test {
namespace {

const ProgramScript* runningScript = nullptr;
ProgramRun* runningRun = nullptr;

void noteFailure(const std::string& what)
{
    runningRun->failures.push_back(what);
}

// Runs one part of the script; an error it raises is noted and ends the
// program rather than crossing the message loop.
void runPart(const std::function<void()>& part)
{
    try {
        part();
    } catch (const std::exception& error) {
        noteFailure(error.what());
        Application->Terminate();
    }
}

// Made with the application object (a startup routine of Qt's), before the
// program block makes its windows.
void startDriving()
{
    if (!runningScript)
        return;
    QCoreApplication* application = QCoreApplication::instance();
    auto* ticker = new QTimer(application);
    ticker->setInterval(20);
    auto loginSeen = std::make_shared<bool>(false);
    auto busy = std::make_shared<bool>(false);
    QObject::connect(ticker, &QTimer::timeout, application, [ticker, loginSeen, busy] {
        // Signing in pumps messages: the ticks in between wait.
        if (*busy || !runningScript)
            return;
        *busy = true;
        if (!*loginSeen && frmLogin && frmLogin->isVisible()) {
            *loginSeen = true;
            if (runningScript->atLogin)
                runPart([] { runningScript->atLogin(*frmLogin); });
        } else if (frmOrdalo && TfrmOrdaloAccess(*frmOrdalo).BannerReady()) {
            // The first activation has returned: nothing runs after this mark.
            ticker->stop();
            runningRun->startedUp = true;
            if (runningScript->afterStartUp)
                runPart([] { runningScript->afterStartUp(*frmOrdalo); });
            if (frmOrdalo && frmOrdalo->isVisible())
                frmOrdalo->close();
        }
        *busy = false;
    });
    ticker->start();
    QTimer::singleShot(runningScript->bound, application, [] {
        noteFailure("the program was still running when its time was up");
        Application->Terminate();
    });
}

} // namespace

ProgramRun runProgram(const ProgramScript& script)
{
    static const bool registered = [] {
        qAddPreRoutine(startDriving);
        return true;
    }();
    (void)registered;
    ProgramRun run;
    runningScript = &script;
    runningRun = &run;
    static char name[] = "Ordalo_pro.exe";
    char* argv[] = {name, nullptr};
    run.status = Ordalo_pro(1, argv);
    runningScript = nullptr;
    runningRun = nullptr;
    return run;
}

} // namespace ordalo::test
