#include <gtest/gtest.h>

#include <string>

#include "plat/ExitHooks.h"

namespace {
std::string order;
void first() { order += "1"; }
void second() { order += "2"; }
} // namespace

TEST(ExitHooks, RunLastRegisteredFirstAndOnlyOnce) {
    order.clear();
    plat::addExitHook(&first);
    plat::addExitHook(&second);
    plat::runExitHooks();
    plat::runExitHooks();
    EXPECT_EQ(order, "21");
}
