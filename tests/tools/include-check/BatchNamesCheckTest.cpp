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
        "tests/b/SecondTest.cpp:7: the name Generator is brought into the scope its batch shares by an alias here and "
        "by a file-local definition in tests/a/FirstTest.cpp, another source of qov_test_units, with another meaning: "
        "the two clash when a batch holds both; give one another name, or qualify the name where it is used instead "
        "of declaring it",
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

// A using-declaration and an alias bring their name into the scope the batch shares wherever
// they stand at namespace scope (an unnamed namespace is one that every source of a batch
// shares): each row plants one beside a source with that name of its own, and the check
// reports it. Saying the same thing twice is what a translation unit allows, and passes.
TEST(BatchNamesCheck, EveryNameASourceBringsIntoTheSharedScopeIsReported) {
    const std::string drawF = "namespace {\nfloat drawF(float x) { return x; }\n}\n";
    struct Row {
        const char* what;
        std::string first;  // game/play/A.cpp
        std::string second; // game/play/B.cpp
        std::string reported; // "" when it passes
    };
    const std::string tail = ", another source of qov_play, with another meaning: the two clash when a batch holds "
                             "both; give one another name, or qualify the name where it is used instead of declaring it";
    const std::vector<Row> rows = {
        {"a using-declaration at file scope", "#include \"waves/WaveScript.h\"\nusing wave_script::drawF;\n", drawF,
         "game/play/B.cpp:2: the name drawF is brought into the scope its batch shares by a file-local definition "
         "here and by a using-declaration in game/play/A.cpp" + tail},
        {"a using-declaration in an unnamed namespace", "namespace {\n\nusing wave_script::drawF;\n}\n", drawF,
         "game/play/B.cpp:2: the name drawF is brought into the scope its batch shares by a file-local definition "
         "here and by a using-declaration in game/play/A.cpp" + tail},
        {"one alias name for two types at file scope", "using Row = GridRow;\n", "\nusing Row = SpawnRow;\n",
         "game/play/B.cpp:2: the name Row is brought into the scope its batch shares by an alias here and by an "
         "alias in game/play/A.cpp" + tail},
        {"a typedef and an alias of one name for two types", "namespace wave {\ntypedef std::vector<int> Rows;\n}\n",
         "namespace wave {\nusing Rows = std::vector<float>;\n}\n",
         "game/play/B.cpp:2: the name wave::Rows is brought into the scope its batch shares by an alias here and by "
         "an alias in game/play/A.cpp" + tail},
        {"two namespace aliases for two namespaces", "namespace fs = std::filesystem;\n",
         "namespace fs = boost::filesystem;\n",
         "game/play/B.cpp:1: the name fs is brought into the scope its batch shares by an alias here and by an alias "
         "in game/play/A.cpp" + tail},
        {"one using-declaration in two sources", "using wave_script::drawF;\n", "using wave_script::drawF;\n", ""},
        {"one alias of one type in two sources", "using Row = GridRow;\ntypedef int Count;\n",
         "namespace {\nusing Row = GridRow;\n}\ntypedef int Count;\n", ""},
        {"a using-declaration inside a function or a class", "void f() { using wave_script::drawF; }\n",
         "struct S : Base {\n    using Base::drawF;\n};\n" + drawF, ""},
    };
    for (const Row& row : rows) {
        const std::vector<SourceFile> files = {{"game/play/A.cpp", row.first}, {"game/play/B.cpp", row.second}};
        const include_check::BatchedTargets targets = {{"qov_play", {"game/play/A.cpp", "game/play/B.cpp"}}};
        std::string reported;
        for (const auto& v : include_check::checkBatchNames(files, targets)) reported += include_check::describe(v);
        EXPECT_EQ(reported, row.reported) << row.what;
    }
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
