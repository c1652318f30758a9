// The program's run-time classes: every class linked in is numbered without a clash, and their
// count stays within what a network role keeps per-class call figures for (a class numbered
// beyond it would go uncounted).
#include <gtest/gtest.h>

#include "net/NetRole.h"
#include "object/RuntimeClass.h"

TEST(ProgramClassSet, StaysWithinTheRolesClassLimit) {
    RuntimeClassManager* classes = RuntimeClassManager::getInstance();
    classes->buildClassArray();
    EXPECT_FALSE(classes->bBadClasses);
    EXPECT_GT(classes->classArray.size(), 0u);
    EXPECT_LE(classes->classArray.size(), size_t(NetRole::RPCCOUNT));
}
