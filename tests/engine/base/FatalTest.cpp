#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "base/Fatal.h"

namespace {
struct Widget {
    void check(int value) { QOV_ASSERT(value > 0); }
    [[noreturn]] void fail() { QOV_ERROR(u"Broken widget."); }
    // The condition runs once, whatever the statement text says.
    int takeOne() {
        QOV_ASSERT_TEXT(--left >= 0, u"left-->0");
        return left;
    }
    [[noreturn]] void callFailed() { QOV_FAIL_STATEMENT(u"E_FAIL (0x80004005)", u"Widget->Open( NULL )"); }
    int left = 1;
};
} // namespace

TEST(Fatal, AssertionReportsStatementFunctionAndFileName) {
    Widget w;
    w.check(1);
    try {
        w.check(0);
        FAIL() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "Assertion failed.");
        EXPECT_EQ(testUtf8(fatal.report.statement), "value > 0");
        EXPECT_EQ(fatal.report.function, "{anonymous}::Widget::check");
        EXPECT_EQ(fatal.report.file, "FatalTest.cpp");
    }
    EXPECT_FATAL(w.fail(), u"Broken widget.");
}

// Designed texts: the statement as given, with the failure's own message for a failed call.
TEST(Fatal, DesignedStatementTextsAreReportedAsGiven) {
    Widget w;
    EXPECT_EQ(w.takeOne(), 0);
    try {
        w.takeOne();
        FAIL() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "Assertion failed.");
        EXPECT_EQ(testUtf8(fatal.report.statement), "left-->0");
        EXPECT_EQ(fatal.report.function, "{anonymous}::Widget::takeOne");
    }
    EXPECT_EQ(w.left, -1);
    try {
        w.callFailed();
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "E_FAIL (0x80004005)");
        EXPECT_EQ(testUtf8(fatal.report.statement), "Widget->Open( NULL )");
        EXPECT_EQ(fatal.report.function, "{anonymous}::Widget::callFailed");
        EXPECT_EQ(fatal.report.file, "FatalTest.cpp");
    }
}

TEST(Fatal, FunctionNamesAreReducedToClassAndMethod) {
    const struct {
        const char* pretty;
        const char* expected;
    } cases[] = {
        {"void Qov::tick()", "Qov::tick"},
        {"virtual int QovBase::onEvent(QovEvent*) const", "QovBase::onEvent"},
        {"static float InterpolatedValue::interpolate(int, float, float, float)", "InterpolatedValue::interpolate"},
        {"std::map<int, float> Foo::bar(std::pair<int, int>)", "Foo::bar"},
        {"bool Foo::operator()(int)", "Foo::operator()"},
        {"int main(int, char**)", "main"},
    };
    for (const auto& c : cases) EXPECT_EQ(qualifiedFunctionName(c.pretty), c.expected) << c.pretty;
}
