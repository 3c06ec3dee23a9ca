#include "HeadlessEnvironment.h"
#include "gui/screen/Screen.h"
#include "platform/app/TApplication.h"

#include <gtest/gtest.h>

// Windows run under the program's own application object (its event
// dispatch catches handler errors, previews keys and re-activates windows),
// headless, with the boxes the program block installs.
int main(int argc, char** argv)
{
    ordalo::test::PrepareHeadlessEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests start the program afresh rather than fork a running Qt.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TApplication app(argc, argv);
    app.SetTitle("OrdaloPro");
    ordalo::InstallScreen();
    return RUN_ALL_TESTS();
}
