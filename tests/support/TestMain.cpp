/*
 * Sets up the desktop home, then runs every registered Google Test.
 */
#include "tests/support/DesktopHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ovtest::UseTemporaryDesktopHome();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
