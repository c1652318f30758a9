#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "base/Fatal.h"
#include "base/FunctionName.h"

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

// Each row holds the decorated signature GCC 12 and clang 14 wrote for the same function
// (printed by a probe built with each), and the one name both must give.
TEST(FunctionName, EitherCompilersSignatureGivesTheSameName) {
    const struct {
        const char* gcc;
        const char* clang;
        const char* expected;
    } cases[] = {
        // Return types, pointer and reference marks, specifiers and qualifiers.
        {"void Qov::tick()", "void Qov::tick()", "Qov::tick"},
        {"SoundGroup* SoundGroup::pick()", "SoundGroup *SoundGroup::pick()", "SoundGroup::pick"},
        {"SoundGroup& SoundGroup::ref()", "SoundGroup &SoundGroup::ref()", "SoundGroup::ref"},
        {"SoundGroup&& SoundGroup::move()", "SoundGroup &&SoundGroup::move()", "SoundGroup::move"},
        {"const char* SoundGroup::name() const", "const char *SoundGroup::name() const", "SoundGroup::name"},
        {"const SoundGroup* const* SoundGroup::pp()", "const SoundGroup *const *SoundGroup::pp()", "SoundGroup::pp"},
        {"static int SoundGroup::count(int, float)", "static int SoundGroup::count(int, float)", "SoundGroup::count"},
        {"virtual int QovBase::onEvent(QovEvent*) const", "virtual int QovBase::onEvent(QovEvent *) const",
         "QovBase::onEvent"},
        {"int SoundGroup::get() const &", "int SoundGroup::get() const &", "SoundGroup::get"},
        {"void SoundGroup::vol() volatile", "void SoundGroup::vol() volatile", "SoundGroup::vol"},
        {"long long unsigned int qov::net::Host::service(double)", "unsigned long long qov::net::Host::service(double)",
         "qov::net::Host::service"},
        {"std::map<int, std::vector<float> > SoundGroup::nested(std::pair<int, int>)",
         "std::map<int, std::vector<float>> SoundGroup::nested(std::pair<int, int>)", "SoundGroup::nested"},
        {"void (* SoundGroup::fp())(int)", "void (*SoundGroup::fp())(int)", "SoundGroup::fp"},
        {"int (SoundGroup::* SoundGroup::mp())(int)", "int (SoundGroup::*SoundGroup::mp())(int)", "SoundGroup::mp"},
        {"SoundGroup::SoundGroup()", "SoundGroup::SoundGroup()", "SoundGroup::SoundGroup"},
        {"virtual SoundGroup::~SoundGroup()", "virtual SoundGroup::~SoundGroup()", "SoundGroup::~SoundGroup"},
        {"int main(int, char**)", "int main(int, char **)", "main"},
        // Templates: GCC names a member by the template's parameters, clang by its arguments.
        {"T* Box<T, N>::first() [with T = int; int N = 4]", "T *Box<int, 4>::first() [T = int, N = 4]", "Box::first"},
        {"static const T& Box<T, N>::peek() [with T = std::__cxx11::basic_string<char>; int N = 2]",
         "static const T &Box<std::basic_string<char>, 2>::peek() [T = std::basic_string<char>, N = 2]", "Box::peek"},
        {"U* Box<T, N>::as() [with U = double; T = int; int N = 4]",
         "U *Box<int, 4>::as() [T = int, N = 4, U = double]", "Box::as"},
        {"void SoundGroup::tmpl() [with int N = 3]", "void SoundGroup::tmpl() [N = 3]", "SoundGroup::tmpl"},
        {"T maxOf(T, T) [with T = long int]", "long maxOf(long, long)", "maxOf"},
        {"T* outer::Tm<T>::In::get(T*, int (*)(int)) [with T = int]",
         "T *outer::Tm<int>::In::get(T *, int (*)(int)) [T = int]", "outer::Tm::In::get"},
        // Operators, whose names hold brackets and blanks of their own.
        {"bool SoundGroup::operator<(const SoundGroup&) const", "bool SoundGroup::operator<(const SoundGroup &) const",
         "SoundGroup::operator<"},
        {"bool SoundGroup::operator>(const SoundGroup&) const", "bool SoundGroup::operator>(const SoundGroup &) const",
         "SoundGroup::operator>"},
        {"SoundGroup& SoundGroup::operator<<(int)", "SoundGroup &SoundGroup::operator<<(int)",
         "SoundGroup::operator<<"},
        {"SoundGroup& SoundGroup::operator>>(int)", "SoundGroup &SoundGroup::operator>>(int)",
         "SoundGroup::operator>>"},
        {"bool SoundGroup::operator<=(const SoundGroup&) const",
         "bool SoundGroup::operator<=(const SoundGroup &) const", "SoundGroup::operator<="},
        {"SoundGroup* SoundGroup::operator->()", "SoundGroup *SoundGroup::operator->()", "SoundGroup::operator->"},
        {"int SoundGroup::operator()(int)", "int SoundGroup::operator()(int)", "SoundGroup::operator()"},
        {"int SoundGroup::operator[](int)", "int SoundGroup::operator[](int)", "SoundGroup::operator[]"},
        {"SoundGroup& SoundGroup::operator=(const SoundGroup&)",
         "SoundGroup &SoundGroup::operator=(const SoundGroup &)", "SoundGroup::operator="},
        {"SoundGroup::operator bool() const", "bool SoundGroup::operator bool() const", "SoundGroup::operator bool"},
        {"SoundGroup::operator const char*() const", "const char *SoundGroup::operator const char *() const",
         "SoundGroup::operator const char*"},
        {"SoundGroup::operator std::vector<int>() const", "std::vector<int> SoundGroup::operator vector() const",
         "SoundGroup::operator vector"},
        {"static void* SoundGroup::operator new(size_t)", "static void *SoundGroup::operator new(size_t)",
         "SoundGroup::operator new"},
        {"static void* SoundGroup::operator new [](size_t)", "static void *SoundGroup::operator new[](size_t)",
         "SoundGroup::operator new[]"},
        {"static void SoundGroup::operator delete(void*)", "static void SoundGroup::operator delete(void *)",
         "SoundGroup::operator delete"},
        {"int operator+(const SoundGroup&, int)", "int operator+(const SoundGroup &, int)", "operator+"},
        {"std::string operator\"\"_w(const char*, size_t)", "std::string operator\"\"_w(const char *, size_t)",
         "operator\"\"_w"},
        // Anonymous namespaces, local classes and lambdas.
        {"void {anonymous}::Widget::takeOne()", "void (anonymous namespace)::Widget::takeOne()",
         "{anonymous}::Widget::takeOne"},
        {"int* {anonymous}::Widget::ptr()", "int *(anonymous namespace)::Widget::ptr()", "{anonymous}::Widget::ptr"},
        {"void SoundGroup::local()::Local::g()", "void SoundGroup::local()::Local::g()", "SoundGroup::local::Local::g"},
        {"S::make(int)::<lambda()>", "auto S::make(int)::(anonymous class)::operator()() const", "S::make::{lambda}"},
        {"{anonymous}::withArgs(int, const char*)::<lambda()>::<lambda(int)>",
         "auto (anonymous namespace)::withArgs(int, const char *)::(anonymous class)::operator()()::(anonymous "
         "class)::operator()(int) const",
         "{anonymous}::withArgs::{lambda}::{lambda}"},
        {"inTmpl<double>(double)::<lambda(auto:1)> [with auto:1 = int]",
         "auto inTmpl(double)::(anonymous class)::operator()(auto) const [x:auto = int]", "inTmpl::{lambda}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qualifiedFunctionName(c.gcc), c.expected) << c.gcc;
        EXPECT_EQ(qualifiedFunctionName(c.clang), c.expected) << c.clang;
    }
    EXPECT_EQ(qualifiedFunctionName(nullptr), "");
    EXPECT_EQ(qualifiedFunctionName(""), "");
}

// The name the macro gives in this build, whichever compiler made it.
namespace {
struct FunctionNameProbe {
    FunctionNameProbe* pick(std::string& name) {
        name = QOV_FUNCTION_NAME;
        return this;
    }
    template <typename T> const T& ref(std::string& name) {
        name = QOV_FUNCTION_NAME;
        static const T value{};
        return value;
    }
    bool operator<(std::string& name) const {
        name = QOV_FUNCTION_NAME;
        return false;
    }
};
} // namespace

TEST(FunctionName, TheMacroNamesTheFunctionItIsIn) {
    FunctionNameProbe probe;
    std::string name;
    probe.pick(name);
    EXPECT_EQ(name, "{anonymous}::FunctionNameProbe::pick");
    probe.ref<int>(name);
    EXPECT_EQ(name, "{anonymous}::FunctionNameProbe::ref");
    (void)(probe < name);
    EXPECT_EQ(name, "{anonymous}::FunctionNameProbe::operator<");
    [&name] { name = QOV_FUNCTION_NAME; }();
    EXPECT_EQ(name, "FunctionName_TheMacroNamesTheFunctionItIsIn_Test::TestBody::{lambda}");
}
