#include "HeadlessEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs headless: widgets are real, the display is not.
int main(int argc, char** argv)
{
    ordalo::test::PrepareHeadlessEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
