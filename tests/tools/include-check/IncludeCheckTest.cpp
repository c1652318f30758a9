// The include rules on small made-up trees: each broken rule is reported at its line, and the
// includes that the layout allows pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IncludeCheck.h"
#include "SpawnDoorCheck.h"

using include_check::SourceFile;

namespace {

// The reasons reported for `file` when it sits in a tree with the given other files.
std::vector<std::string> reasonsFor(const SourceFile& file, std::vector<SourceFile> others = {}) {
    others.push_back(file);
    std::vector<std::string> out;
    for (const auto& v : include_check::checkIncludes(others)) {
        EXPECT_EQ(v.path, file.path);
        out.push_back(std::to_string(v.line) + ": " + v.reason);
    }
    return out;
}

const std::vector<SourceFile> kTree = {
    {"engine/base/Log.h", ""},
    {"engine/render/Quad.h", ""},
    {"engine/render/device/RenderDevice.h", ""},
    {"engine/core/Qov.h", ""},
    {"engine/object/QovBase.h", ""},
    {"engine/property/Property.h", ""},
    {"platform/include/plat/KeyCodes.h", ""},
    {"platform/include/plat/Audio.h", ""},
    {"game/shell/persistence/Stats.h", ""},
    {"game/shell/gui/MenuItem.h", ""},
    {"game/play/world/GameObject.h", ""},
    {"game/play/enemies/Enemy.h", ""},
    {"game/play/levels/placements/EditorGrid.h", ""},
    {"game/play/waves/scripts/WaveSeven.cpp", ""},
    {"game/front/global/Global.h", ""},
};

} // namespace

TEST(IncludeCheck, AllowedIncludesPass) {
    const SourceFile files[] = {
        {"engine/core/Qov.cpp", "#include \"core/Qov.h\"\n#include \"render/Quad.h\"\n#include <vector>\n"},
        {"engine/render/Quad.cpp", "#include \"render/device/RenderDevice.h\"\n#include \"base/Log.h\"\n"},
        // The object model's folders need one another.
        {"engine/object/QovBase.cpp", "#include \"property/Property.h\"\n"},
        {"game/play/enemies/Enemy.cpp", "#include \"world/GameObject.h\"\n#include \"gui/MenuItem.h\"\n#include \"plat/KeyCodes.h\"\n"},
        {"game/front/global/Global.cpp", "#include \"enemies/Enemy.h\"\n#include \"persistence/Stats.h\"\n"},
        {"platform/sdl/SdlWindow.cpp", "#include <SDL2/SDL.h>\n#include <sys/socket.h>\n"},
        {"tests/bench/MixerBench.cpp", "#include <SDL.h>\n"},
        {"game/play/waves/scripts/WaveEight.cpp", "#include \"waves/scripts/WaveSeven.cpp\"\n"},
    };
    for (const SourceFile& f : files) EXPECT_TRUE(reasonsFor(f, kTree).empty()) << f.path;
}

TEST(IncludeCheck, EachBrokenRuleIsReportedAtItsLine) {
    struct Case {
        SourceFile file;
        std::string expected;
    } cases[] = {
        // Engine folder order: render lies above resource's level, core above render.
        {{"engine/render/Quad.cpp", "\n#include \"core/Qov.h\"\n"}, "2: engine/core lies above engine/render"},
        {{"engine/base/Log.cpp", "#include \"object/QovBase.h\"\n"}, "1: engine/object lies above engine/base"},
        // Play order, and the scripts nobody includes.
        {{"game/play/world/GameObject.cpp", "#include \"enemies/Enemy.h\"\n"}, "1: game/play/enemies lies above game/play/world"},
        {{"game/play/waves/WaveTable.cpp", "#include \"waves/scripts/WaveSeven.cpp\"\n"}, "1: game/play/waves/scripts/WaveSeven.cpp is a wave script"},
        {{"game/play/newstuff/Thing.cpp", "#include \"world/GameObject.h\"\n"}, "1: game/play/newstuff has no place in the folder order"},
        // The level objects' base lies below the rooms built on it.
        {{"game/play/levels/EditorLevel.cpp", "#include \"levels/placements/EditorGrid.h\"\n"},
         "1: game/play/levels/placements lies above game/play/levels"},
        // Layers: the shell never sees play or front.
        {{"game/shell/gui/MenuItem.cpp", "#include \"world/GameObject.h\"\n"}, "1: game/play/ lies above game/shell/"},
        // Platform headers and contracts.
        {{"engine/audio/Mixer.cpp", "#include <SDL2/SDL_audio.h>\n"}, "1: <SDL2/SDL_audio.h> belongs to the platform layer only"},
        {{"tests/support/Server.cpp", "#include <sys/socket.h>\n"}, "1: <sys/socket.h> belongs to the platform layer only"},
        {{"game/shell/gui/Volume.cpp", "#include \"plat/Audio.h\"\n"}, "1: platform/include/plat/Audio.h is a platform contract"},
        // Climbing includes, anywhere.
        {{"tests/game/Fixture.h", "#include \"../engine/InputFixture.h\"\n"}, "1: \"../engine/InputFixture.h\" climbs out of its folder"},
        // A game folder named like an engine folder.
        {{"game/play/render/Sprite.cpp", ""}, "0: the game folder \"render\" repeats the name of engine/render"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> reasons = reasonsFor(c.file, kTree);
        ASSERT_FALSE(reasons.empty()) << c.file.path;
        EXPECT_EQ(reasons[0].substr(0, c.expected.size()), c.expected) << c.file.path;
    }
}

// The one door into the game: registration and the post-replicate pair are written only in
// controller/Spawn.h.
TEST(SpawnDoorCheck, RegistrationOrPairOutsideTheDoorIsReportedAtItsLine) {
    const std::vector<SourceFile> files = {
        {"game/play/controller/Spawn.h", "    role->registerObject(object, 0);\n    object->rpcNetPostReplicate();\n"
                                         "    object->rpcNetPostReplicate2();\n"},
        {"game/play/waves/WaveScript.cpp", "void postReplicate(QovBase* o) { postReplicatePair(o); }\n"},
        {"game/play/hazards/Ufo.cpp", "    wreck->setup();\n    wreck->rpcNetPostReplicate();\n"
                                      "    wreck->rpcNetPostReplicate2();\n"},
        {"game/play/enemies/Egg.cpp", "void f() {\n    postReplicatePair(egg);\n}\n"},
        {"game/play/overlay/Pause.cpp", "    overlay.netPostReplicate2();\n"},
        // A base class's own step inside an override, comments and the tests are not the pair.
        {"game/play/overlay/Stack.cpp", "void S::netPostReplicate() {\n    ContextOverlay::netPostReplicate();\n"
                                        "    // then x->rpcNetPostReplicate2();\n    /* y->rpcNetPostReplicate();\n"
                                        "    */\n}\n"},
        {"tests/game/play/HazardPlayTest.cpp", "    e->rpcNetPostReplicate2();\n    role->registerObject(e, 0);\n"},
        // Registration by hand, through a role or the wave vocabulary's own file; the engine's
        // removal and a comment naming it are not.
        {"game/play/player/Dock.cpp", "    auto* d = new Dock();\n    if (role) role->registerObject(d, 0);\n"},
        {"game/play/waves/WaveScript.cpp", "    NetRole::running()->registerObject(object, 0);\n"},
        {"game/play/enemies/Enemy.cpp", "    role->unregisterObject(this);\n    // registerObject(circle, 0);\n"},
    };
    std::vector<std::string> found;
    for (const auto& v : include_check::checkSpawnDoor(files)) found.push_back(v.path + ":" + std::to_string(v.line));
    // The wave vocabulary has no step of its own any more: its objects enter through Spawn.h too.
    const std::vector<std::string> expected = {"game/play/waves/WaveScript.cpp:1", "game/play/hazards/Ufo.cpp:2",
                                               "game/play/hazards/Ufo.cpp:3",      "game/play/enemies/Egg.cpp:2",
                                               "game/play/overlay/Pause.cpp:1",    "game/play/player/Dock.cpp:2",
                                               "game/play/waves/WaveScript.cpp:1"};
    EXPECT_EQ(found, expected);
}

// An object sending or running its own pair, in each form the check must see, is reported at
// the line of the call; a base class's step run first by the override of the same step is not.
TEST(SpawnDoorCheck, AnObjectsOwnPairInEveryFormIsReportedAtItsLine) {
    struct Case {
        const char* form;
        const char* text;
        std::vector<int> lines;
    };
    const std::vector<Case> cases = {
        {"its own stubs, plain", "void Ufo::tick() {\n    rpcNetPostReplicate();\n    rpcNetPostReplicate2();\n}\n",
         {2, 3}},
        {"its own stubs qualified by a base class",
         "void Ufo::crash() {\n    GameObject::rpcNetPostReplicate();\n    Enemy :: rpcNetPostReplicate2();\n}\n",
         {2, 3}},
        {"its own stubs through this", "void Ufo::crash() {\n    this->rpcNetPostReplicate();\n}\n", {2}},
        {"a stub inside the step's own override",
         "void Ufo::netPostReplicate() {\n    Enemy::netPostReplicate();\n    rpcNetPostReplicate2();\n}\n", {3}},
        {"its own local steps, plain",
         "void Ufo::tickContents(double t, double dt) {\n    netPostReplicate();\n    if (a) netPostReplicate2();\n}\n",
         {2, 3}},
        {"a base class's step outside its override",
         "void Ufo::tick(double t, double dt) {\n    Enemy::netPostReplicate();\n}\n", {2}},
        {"the other step's base inside an override",
         "void Ufo::netPostReplicate() {\n    Enemy::netPostReplicate2();\n}\n", {2}},
        {"a base step after its override has closed",
         "void Ufo::netPostReplicate() {\n    Enemy::netPostReplicate();\n}\n\nvoid Ufo::f() {\n"
         "    Enemy::netPostReplicate();\n}\n",
         {6}},
        {"a header's one-line override, then a step in a later one",
         "class Ufo : public Enemy {\n    void netPostReplicate() override { Enemy::netPostReplicate(); }\n"
         "    void f() { Enemy::netPostReplicate(); }\n};\n",
         {3}},
        {"a header's override over several lines",
         "class Ufo : public Enemy {\n    void netPostReplicate2() override {\n        Enemy::netPostReplicate2();\n"
         "        netPostReplicate();\n    }\n    void netPostReplicate() override;\n};\n",
         {4}},
        {"registration qualified by the role's class", "    NetRole::registerObject(this, 0);\n", {1}},
        {"declarations only", "    void netPostReplicate() override;\n    virtual void netPostReplicate2();\n", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> found;
        for (const auto& v : include_check::checkSpawnDoor({{"game/play/hazards/Ufo.cpp", c.text}})) found.push_back(v.line);
        EXPECT_EQ(found, c.lines) << c.form;
    }
}
