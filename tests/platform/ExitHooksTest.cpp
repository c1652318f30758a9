#include <gtest/gtest.h>

#include <string>

#include "plat/ExitHooks.h"

namespace {
std::string hookOrder;
void first() { hookOrder += "1"; }
void second() { hookOrder += "2"; }
} // namespace

TEST(ExitHooks, RunLastRegisteredFirstAndOnlyOnce) {
    hookOrder.clear();
    plat::addExitHook(&first);
    plat::addExitHook(&second);
    plat::runExitHooks();
    plat::runExitHooks();
    EXPECT_EQ(hookOrder, "21");
}
