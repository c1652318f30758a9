// The test program's entry: every test runs on the headless backends with fatal errors
// turned into exceptions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FatalTrap.h"

// In the sanitized build: the leak check at exit stops the process and scans every thread's
// dynamic thread-local blocks; with the libraries the tests load at run time (the GL driver,
// sound plug-ins) that scan can crash inside the sanitizer itself on this C library, after
// every test has passed. Not following the dynamic blocks keeps the leak check and avoids it.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
    setenv("QOV_PLATFORM", "headless", 1);
    setFatalHandler(&throwingFatalHandler);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
