#include "support/HeadlessEnvironment.h"

#include <gtest/gtest.h>

// The program block makes the application object itself: this main only
// readies the offscreen platform and the browser engine.
int main(int argc, char** argv)
{
    ordalo::test::PrepareHeadlessEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
