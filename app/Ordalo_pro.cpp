#include "app/Ordalo_pro.h"

#include "foundation/DM_CommDB.h"
#include "foundation/MD_Const.h"
#include "gui/login/Unit_login.h"
#include "gui/ordalo/Ordalo.h"
#include "gui/screen/Screen.h"
#include "gui/screen/TForm_wait.h"
#include "platform/app/TApplication.h"
#include "platform/system/InstanceMarker.h"

#include <QByteArray>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <unistd.h>

namespace {

// What the browser engine of the visible panes reads as it starts: software
// drawing (no graphics driver is needed), and no sandbox of its own only for
// root, which the engine's sandbox refuses to run under. The engine draws its
// pages in software, so the panes put them on the screen in software too, and
// nothing of the program draws with OpenGL: an OpenGL scene, or merely the X
// connection's OpenGL support, loads the graphics driver (on most desktops a
// software rasteriser with its compiler, some 50 MB) only to copy pictures.
void PrepareBrowserEngine()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        flags = (flags + " --disable-gpu").trimmed();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

// A running instance is known by its application window's class and title.
const char* const kApplicationClass = "TApplication";

} // namespace

int Ordalo_pro(int argc, char** argv)
{
    // Looked for before this program has a title of its own, so it never
    // finds itself; a second start touches no window and no database.
    PrevInstanceWnd = 0;
    PrevInstanceWnd =
        ordalo::InstanceMarkerExists(ordalo::kProgramName, kApplicationClass, ordalo::kApplicationTitle) ? 1 : 0;
    if (PrevInstanceWnd != 0)
        return 0;

    PrepareBrowserEngine();
    TApplication application(argc, argv);
    application.SetTitle(ordalo::kApplicationTitle);
    // Stands for the hidden application window of that class and title,
    // which the next start looks for; the kernel drops it with the process.
    const ordalo::InstanceMarker applicationWindow(ordalo::kProgramName, kApplicationClass, application.Title());
    ordalo::InstallScreen();

    const bool created = application.Guard([&application] {
        application.CreateForm(dmOrdalo);
        // The first form made is the main form.
        application.CreateForm(frmOrdalo);
        application.CreateForm(frmLogin);
        // The login window signs in, and ends the program, through the main window.
        frmLogin->Host.WebLogin = [](const std::string& id, const std::string& pwd) {
            return frmOrdalo->WebLogin(id, pwd);
        };
        frmLogin->Host.CloseMainWindow = [] { frmOrdalo->close(); };
        Form_wait = new TForm_wait(); // hidden until the refresh shows it
        application.Adopt(Form_wait);
    });
    if (!created)
        return 1;
    application.Run();
    return 0;
}
