#include <gtest/gtest.h>

#include "forms/foundation/MessageBox.h"
#include "forms/foundation/WaitWindow.h"
#include "platform/app/TApplication.h"

#include <unistd.h>

// Windows run under the program's own application object (its event
// dispatch catches handler errors, previews keys and re-activates windows),
// headless, with the boxes the program block installs.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The browser panes' engine reads these as it starts: software drawing,
    // and (as root) no sandbox.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests start the program afresh rather than fork a running Qt.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TApplication app(argc, argv);
    app.SetTitle("OrdaloPro");
    ordalo::InstallMessageBox();
    ordalo::InstallWaitWindow();
    return RUN_ALL_TESTS();
}
