#include <gtest/gtest.h>

#include "forms/foundation/MessageBox.h"
#include "forms/foundation/WaitWindow.h"
#include "platform/app/TApplication.h"

// The main window runs under the program's own application object, headless,
// with the boxes the program block installs.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    app.SetTitle("OrdaloPro");
    ordalo::InstallMessageBox();
    ordalo::InstallWaitWindow();
    return RUN_ALL_TESTS();
}
