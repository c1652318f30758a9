// The test program's entry: every test runs on the headless backends with fatal errors
// turned into exceptions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FatalTrap.h"

int main(int argc, char** argv) {
    setenv("QOV_PLATFORM", "headless", 1);
    setFatalHandler(&throwingFatalHandler);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
