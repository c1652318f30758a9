// The file-local names of batched targets on small made-up sources: a name two sources of one
// target define is reported whichever batches they would share, and what a batch allows passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BatchNamesCheck.h"

using include_check::SourceFile;

namespace {

// The file-local names each kind of declaration gives, and what is not file-local.
TEST(BatchNamesCheck, FileLocalNamesAreTheUnnamedNamespacesAndTheStatics) {
    const std::string text = R"(#include "x.h"
#define HELPER(a) a
namespace {
constexpr int kRows = 3; // "a } in a comment"
const char* const kText = "namespace { int fake; }";
struct Row { int a; };
class Forward;
enum class Kind { A, B };
using Alias = std::vector<int>;
template <class T> T twice(T t) { int local = 1; return t + t + local; }
int counter;
bool operator==(const Row&, const Row&);
TEST_F(Suite, Name) { int inTest = 0; }
} // namespace
namespace outer {
namespace {
void inner() {}
} // namespace
int visible();
static int hidden = 0;
} // namespace outer
static void helper(int) {}
void Row::method() {}
int shared() { return 1; }
extern "C" { static int inC; }
)";
    const std::vector<std::string> expected = {"kRows",  "kText", "Row",           "Kind",          "Alias", "twice",
                                               "counter", "outer::inner", "outer::hidden", "helper", "inC"};
    EXPECT_EQ(include_check::fileLocalNames(text), expected);
}

TEST(BatchNamesCheck, ANameTwoSourcesOfOneTargetDefineIsReportedAtItsLine) {
    const std::vector<SourceFile> files = {
        {"tests/a/FirstTest.cpp", "namespace {\nconstexpr int kWidth = 800;\nusing GC = GameController;\n"
                                  "struct Generator {};\nvoid PrintTo(const Generator&, std::ostream*);\n}\n"},
        {"tests/b/SecondTest.cpp", "#include <x>\n\nnamespace {\nstruct Row {};\nvoid PrintTo(const Row&, std::ostream*);\n"
                                   "using GC = GameController;\nusing Generator = bezier::Generator;\n}\n"
                                   "static int kWidth = 3;\n"},
        // Another target, and a name in a named namespace of its own: no clash.
        {"game/play/Third.cpp", "namespace {\nconstexpr int kWidth = 1;\n}\n"},
        {"tests/c/FourthTest.cpp", "namespace gen {\nnamespace {\nstruct Generator {};\n}\n}\n"},
    };
    const include_check::BatchedTargets targets = {
        {"qov_play", {"game/play/Third.cpp"}},
        {"qov_test_units", {"tests/a/FirstTest.cpp", "tests/b/SecondTest.cpp", "tests/c/FourthTest.cpp"}},
    };
    std::vector<std::string> reported;
    for (const auto& v : include_check::checkBatchNames(files, targets)) reported.push_back(include_check::describe(v));
    // The alias of the same type and the PrintTo overloads for each source's own type pass.
    const std::vector<std::string> expected = {
        "tests/b/SecondTest.cpp:7: the file-local name Generator is defined by tests/a/FirstTest.cpp too, another "
        "source of qov_test_units: the two clash when a batch holds both; give one another name",
        "tests/b/SecondTest.cpp:9: the file-local name kWidth is defined by tests/a/FirstTest.cpp too, another "
        "source of qov_test_units: the two clash when a batch holds both; give one another name",
    };
    EXPECT_EQ(reported, expected);
}

// A `using namespace` at namespace scope stays in force for the rest of the batch: a wave
// script's directive made a later source's own drawF ambiguous. Only one inside a function
// (or in a source that is not batched) passes.
TEST(BatchNamesCheck, AUsingDirectiveOutsideAFunctionIsReported) {
    const std::vector<SourceFile> files = {
        {"game/play/waves/scripts/WaveA.cpp", "#include \"waves/WaveScript.h\"\n\nusing namespace wave_script;\n"
                                              "void WaveA::local_createWave() { toObjectLayer(group()); }\n"},
        {"game/play/weapons/WeaponBeam.cpp", "namespace {\nfloat drawF(float x) { return x; }\nusing namespace std;\n}\n"
                                             "namespace beam {\nusing namespace plat;\n}\n"},
        {"game/play/story/Scene.cpp", "void Scene::build() {\n    using namespace story_scenery;\n    addStarfield(this);\n}\n"
                                      "struct Local {\n    void f() { using namespace std; }\n};\n"},
        {"tools/Other.cpp", "using namespace langsrc;\n"},
    };
    const include_check::BatchedTargets targets = {
        {"qov_play", {"game/play/waves/scripts/WaveA.cpp", "game/play/weapons/WeaponBeam.cpp", "game/play/story/Scene.cpp"}},
    };
    std::vector<std::string> reported;
    for (const auto& v : include_check::checkBatchNames(files, targets)) reported.push_back(include_check::describe(v));
    const std::string rest = " at file scope reaches every later source of its batch in qov_play, where a name of ";
    const std::string advice = " and a file-local name of the same spelling are ambiguous; write the directive inside "
                               "the functions that use the names, or qualify them";
    const std::vector<std::string> expected = {
        "game/play/waves/scripts/WaveA.cpp:3: using namespace wave_script" + rest + "wave_script" + advice,
        "game/play/weapons/WeaponBeam.cpp:3: using namespace std" + rest + "std" + advice,
        "game/play/weapons/WeaponBeam.cpp:6: using namespace plat" + rest + "plat" + advice,
    };
    EXPECT_EQ(reported, expected);
}

// The targets come from the build's own batch files, whose includes are relative to them.
TEST(BatchNamesCheck, TheTargetsAreReadFromTheBatchFiles) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("batch-names-" + std::to_string(::getpid()));
    fs::create_directories(root / "build/batches/qov_play");
    fs::create_directories(root / "build/batches/qov_test_units");
    std::ofstream(root / "build/batches/qov_play/batch_0.cpp") << "#include \"../../../game/play/A.cpp\"\n"
                                                                  "#include \"../../../game/play/b/B.cpp\"\n";
    std::ofstream(root / "build/batches/qov_play/batch_1.cpp") << "#include \"../../../game/play/C.cpp\"\n";
    std::ofstream(root / "build/batches/qov_test_units/batch_0.cpp") << "#include \"../../../tests/T.cpp\"\n";
    const include_check::BatchedTargets read = include_check::readBatches(root.string(), (root / "build/batches").string());
    const include_check::BatchedTargets expected = {
        {"qov_play", {"game/play/A.cpp", "game/play/b/B.cpp", "game/play/C.cpp"}},
        {"qov_test_units", {"tests/T.cpp"}},
    };
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(include_check::readBatches(root.string(), (root / "nothing").string()).empty());
    fs::remove_all(root);
}

} // namespace
