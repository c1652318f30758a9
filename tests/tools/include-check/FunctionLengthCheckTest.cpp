// The function bodies the length check measures, on small made-up sources: what opens a body and
// what only looks like one (a namespace after a macro, a class, an initialiser, a constructor's
// member initialisers), and the report of a body over the limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FunctionLengthCheck.h"

using include_check::SourceFile;

namespace {

std::vector<std::string> spans(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& f : include_check::functionSpans(text))
        out.push_back(f.name + " " + std::to_string(f.firstLine) + "-" + std::to_string(f.lastLine));
    return out;
}

TEST(FunctionLengthCheck, EachBodyIsMeasuredFromItsHeadToItsClosingBrace) {
    const std::string text = R"(QOV_RUNTIME_CLASS(Wave, Base)
namespace {
constexpr int kRows[] = {1, 2,
                         3};
struct Row {
    int size() const { return 1; }
};
template <class T>
T twice(T t) {
    auto f = [&] { if (t) { return t; } return t; };
    return f() + "}";
}
} // namespace
Wave::Wave(int a)
    : first_(a), second_{a, 2}, third_(Row{}) {
    // a { in a comment
}
bool operator<(const Row&, const Row&) { return true; }
TEST(Suite, Name) {
    Row row{};
}
extern "C" { void f(void) {} }
enum class Kind { A, B };
const auto kTable = std::array{Row{}, Row{}};
)";
    const std::vector<std::string> expected = {"size 6-6",      "twice 9-12", "Wave::Wave 14-17", "operator< 18-18",
                                               "TEST 19-21",    "f 22-22"};
    EXPECT_EQ(spans(text), expected);
}

TEST(FunctionLengthCheck, ABodyOverTheLimitInTheProgramsLayersIsReported) {
    auto body = [](int lines) {
        std::string text = "void Big::run() {\n";
        for (int i = 2; i < lines; ++i) text += "    step();\n";
        return text + "}\n";
    };
    const std::vector<SourceFile> files = {
        {"engine/core/Big.cpp", body(include_check::kMaxFunctionLines + 1)},
        {"game/play/Fits.cpp", body(include_check::kMaxFunctionLines)},
        {"platform/sdl/Big.cpp", "\n" + body(include_check::kMaxFunctionLines + 5)},
        // The tests and the tools are not measured.
        {"tests/engine/BigTest.cpp", body(300)},
        {"tools/levelgen/Big.cpp", body(300)},
    };
    std::vector<std::string> reported;
    for (const auto& v : include_check::checkFunctionLengths(files)) reported.push_back(include_check::describe(v));
    const std::string advice = ": split it into helpers that each do one part of its work";
    const std::vector<std::string> expected = {
        "engine/core/Big.cpp:1: the function Big::run is 121 lines long, over 120" + advice,
        "platform/sdl/Big.cpp:2: the function Big::run is 125 lines long, over 120" + advice,
    };
    EXPECT_EQ(reported, expected);
}

} // namespace
