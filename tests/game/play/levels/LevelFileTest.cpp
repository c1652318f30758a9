// The level file: what the generator's levels hold after a read, byte-identical rewrites, and
// damaged or hostile files refused with a reason, never fatal and never read out of bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "base/Format.h"
#include "LevelGen.h"
#include "controller/GameController.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorBubbleText.h"
#include "levels/placements/EditorCrystal.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/placements/EditorEnemyContainer.h"
#include "levels/placements/EditorEnemyKinds.h"
#include "levels/placements/EditorEnemyMixer.h"
#include "levels/placements/EditorEnemyVevezev.h"
#include "levels/EditorLevel.h"
#include "levels/placements/EditorNavCommandKinds.h"
#include "levels/placements/EditorNavCommandSequence.h"
#include "levels/placements/EditorNavGotoBezier.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorSpawnTrigger.h"
#include "levels/EditorTerrain.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "levels/file/LevelFile.h"
#include "levels/file/LevelLoader.h"
#include "object/RuntimeClass.h"
#include "world/ClassIdsLevels.h"

namespace {

// A small level: a start node, two wave starts, one trigger with one chicken that goes to one
// place.
const char* const kSmallLevel = R"(
rail EditorCameraRailNode a position.x=0 nodeType=0
rail EditorCameraRailNode b position.x=400 nodeType=2
rail EditorCameraRailNode c position.x=800 nodeType=2
misc EditorNavFixedTarget spot position.x=500 position.y=100
misc EditorNavCommandSequence moves pCommand0=@spot
misc EditorEnemyVevezev bird position.x=900 torsoStyle=1 subSkinBatching=3 pNavigator=@moves
trigger EditorSpawnTrigger t railActivationLength=420 pSpawned0=@bird
)";

// A closed path followed by a glued step, in a mixer inside a spawner inside a formation, and a
// bubble text.
const char* const kPathLevel = R"(
rail EditorCameraRailNode a position.x=0 nodeType=0
rail EditorCameraRailNode b position.x=400 nodeType=2
bezier EditorBezierPath lane position.x=500 style=2 vertex=0,0 vertex=100,50 vertex=200,0 closeLoop=true
misc EditorNavGotoBezierGlued glued pBezier=@lane bGlueAllPoints=true speed=40 bTimeBased=false
misc EditorNavCommandSequence moves pCommand0=@glued
misc EditorEnemyMixer mix pNavigator=@moves pEnemyType0=@bird spawnFrequency2=0
misc EditorEnemyVevezev bird
misc EditorEnemySpawner spawner pContainedEnemy=@mix batchCount=2
misc EditorEnemyFormation f pMember3=@spawner
misc EditorBubbleText word bubbleTextID=BUBBLESUCKER
trigger EditorSpawnTrigger t railActivationLength=420 pSpawned0=@f pSpawned1=@word
)";

// A small terrain of eight vertices with a decoration along its top.
const char* const kTerrainLevel = R"(
rail EditorCameraRailNode a position.x=0 nodeType=0
rail EditorCameraRailNode b position.x=400 nodeType=2
terrain EditorTerrain floor position.y=-200 resize=8:32 bottoms=-300/-300 tops=-150/-180
layer2 SceneryTerrainDeco trims pTerrain=@floor pSkinRefQuad=underwaterRockTrims:0 skinSegmentsX=8 skinSegmentsY=2 skinFlags=28
)";

std::vector<uint8_t> levelBytes(const std::string& text) {
    std::string error;
    std::vector<uint8_t> bytes = levelFileFromText(text, error);
    EXPECT_TRUE(error.empty()) << error;
    return bytes;
}

std::string sourceText(const char* name) {
    std::ifstream in(std::string(QOV_SOURCE_DIR) + "/tools/levelgen/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

EditorLevel* readBytes(const std::vector<uint8_t>& bytes, WString& why) {
    return readLevelFile(bytes.data(), static_cast<int32_t>(bytes.size()), why);
}

} // namespace

TEST(LevelFileTest, TheClassIdsOfTheLevelClassesAreTheHashesOfTheirNames) {
    const std::pair<const RuntimeClass*, const char16_t*> rows[] = {
        {&EditorLevel::classRecord, u"EditorLevel"},
        {&EditorParallaxLayer::classRecord, u"EditorParallaxLayer"},
        {&EditorCameraRailNode::classRecord, u"EditorCameraRailNode"},
        {&EditorSpawnTrigger::classRecord, u"EditorSpawnTrigger"},
        {&EditorEnemyVevezev::classRecord, u"EditorEnemyVevezev"},
        {&EditorNavAttack::classRecord, u"EditorNavAttack"},
        {&EditorEnemyChaingun::classRecord, u"EditorEnemyChaingun"},
        {&EditorEnemyFormationAnchor::classRecord, u"EditorEnemyFormationAnchor"},
        {&EditorEnemySphereship::classRecord, u"EditorEnemySphereship"},
        {&EditorEnemyUfoPilot23::classRecord, u"EditorEnemyUfoPilot23"},
        {&EditorEnemyUfoEggDropper::classRecord, u"EditorEnemyUfoEggDropper"},
        {&EditorBubbleText::classRecord, u"EditorBubbleText"},
        {&EditorBezierPath::classRecord, u"EditorBezierPath"},
        {&EditorBezierVertex::classRecord, u"EditorBezierVertex"},
        {&EditorBezierSegment::classRecord, u"EditorBezierSegment"},
        {&EditorNavMove::classRecord, u"EditorNavMove"},
        {&EditorNavGotoBezier::classRecord, u"EditorNavGotoBezier"},
        {&EditorNavGotoBezierOffCenter::classRecord, u"EditorNavGotoBezierOffCenter"},
        {&EditorNavGotoBezierOnLevel::classRecord, u"EditorNavGotoBezierOnLevel"},
        {&EditorNavGotoBezierGlued::classRecord, u"EditorNavGotoBezierGlued"},
        {&EditorEnemyContainer::classRecord, u"EditorEnemyContainer"},
        {&EditorEnemySpawner::classRecord, u"EditorEnemySpawner"},
        {&EditorEnemySpawnerEveryN::classRecord, u"EditorEnemySpawnerEveryN"},
        {&EditorEnemyFormation::classRecord, u"EditorEnemyFormation"},
        {&EditorEnemyMixer::classRecord, u"EditorEnemyMixer"},
    };
    for (const auto& [cls, name] : rows) EXPECT_EQ(cls->classID, hashClassName(name)) << testUtf8(name);
    EXPECT_TRUE(isLevelFileClass(&QovBase::classRecord));
    EXPECT_FALSE(isLevelFileClass(&GameController::classRecord));
    EXPECT_FALSE(isLevelFileClass(nullptr));
}

// The generated levels and a small one: read back with their tree, rewritten to the same bytes.
TEST(LevelFileTest, WriteReadWriteGivesTheSameBytes) {
    for (const std::string& text : {std::string(kSmallLevel), std::string(kPathLevel), sourceText("water.txt"),
                                    sourceText("cave.txt"), sourceText("storm.txt"), sourceText("earth.txt")}) {
        ASSERT_FALSE(text.empty());
        const std::vector<uint8_t> bytes = levelBytes(text);
        WString why;
        EditorLevel* level = readBytes(bytes, why);
        ASSERT_NE(level, nullptr) << testUtf8(why);
        EXPECT_EQ(writeLevelFile(level), bytes);
        delete level;
    }
}

TEST(LevelFileTest, AReadLevelHoldsItsTreeWithReferencesAndValues) {
    WString why;
    EditorLevel* level = readBytes(levelBytes(kSmallLevel), why);
    ASSERT_NE(level, nullptr) << testUtf8(why);
    EXPECT_EQ(level->railNodeCount(), 3);
    EXPECT_FLOAT_EQ(level->layers[EditorLevel::LAYER_REARPARALLAX]->parallaxScalingX, 0.5f);
    EXPECT_FLOAT_EQ(level->layers[EditorLevel::LAYER_FRONTPARALLAX]->parallaxScalingY, 2.0f);
    EditorSpawnTrigger* trigger = level->findTriggerPointByUID(6);
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(trigger->railActivationLength, 420.0f);
    auto* bird = dynamic_cast<EditorEnemyVevezev*>(trigger->pSpawned[0]);
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird, EditorLevel::findInListByUID(level->miscList, 5));
    EXPECT_EQ(bird->torsoStyle, 1);
    EXPECT_EQ(bird->lookAt, 2);
    EXPECT_EQ(bird->subSkinBatching, 3);
    EXPECT_FLOAT_EQ(bird->position.x, 900.0f);
    ASSERT_NE(bird->pNavigator, nullptr);
    EXPECT_EQ(bird->pNavigator->editorObjectUID, 4);
    EXPECT_EQ(level->findTriggerPointByUID(99), nullptr);
    delete level;
}

// A path comes back with its vertices, segments and length (z is not stored), and the
// containers with their references.
TEST(LevelFileTest, PathsAndContainersComeBackWithTheirVerticesAndReferences) {
    std::string error;
    EditorLevel* built = buildLevelFromText(kPathLevel, error);
    ASSERT_NE(built, nullptr) << error;
    auto* path = static_cast<EditorBezierPath*>(static_cast<QovBase*>(built->bezierList->firstChild));
    path->vertexAt(1)->position.z = 7.0f;
    const float length = path->totalLength;
    const std::vector<uint8_t> bytes = writeLevelFile(built);
    delete built;
    WString why;
    EditorLevel* level = readBytes(bytes, why);
    ASSERT_NE(level, nullptr) << testUtf8(why);
    path = dynamic_cast<EditorBezierPath*>(static_cast<QovBase*>(level->bezierList->firstChild));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->vertexCount(), 3);
    EXPECT_EQ(path->segmentCount(), 3);
    EXPECT_TRUE(path->bLooping);
    EXPECT_EQ(path->style, EditorBezierPath::STYLE_MIXED);
    EXPECT_FLOAT_EQ(path->vertexAt(1)->position.y, 50.0f);
    EXPECT_EQ(path->vertexAt(1)->position.z, 0.0f);
    EXPECT_NEAR(path->totalLength, length, 1e-3f);
    auto* glued = dynamic_cast<EditorNavGotoBezierGlued*>(EditorLevel::findInListByUID(level->miscList, 3));
    ASSERT_NE(glued, nullptr);
    EXPECT_EQ(glued->pBezier, path);
    EXPECT_TRUE(glued->bGlueAllPoints);
    EXPECT_FALSE(glued->bTimeBased);
    auto* mix = dynamic_cast<EditorEnemyMixer*>(EditorLevel::findInListByUID(level->miscList, 5));
    auto* bird = dynamic_cast<EditorEnemyVevezev*>(EditorLevel::findInListByUID(level->miscList, 6));
    auto* spawner = dynamic_cast<EditorEnemySpawner*>(EditorLevel::findInListByUID(level->miscList, 7));
    auto* formation = dynamic_cast<EditorEnemyFormation*>(EditorLevel::findInListByUID(level->miscList, 8));
    ASSERT_TRUE(mix && bird && spawner && formation);
    EXPECT_EQ(mix->pEnemyType[0], bird);
    EXPECT_EQ(spawner->pContainedEnemy, mix);
    EXPECT_EQ(spawner->batchCount, 2);
    EXPECT_EQ(formation->pMember[3], spawner);
    auto* word = dynamic_cast<EditorBubbleText*>(EditorLevel::findInListByUID(level->miscList, 9));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(testUtf8(word->bubbleTextID), "BUBBLESUCKER");
    delete level;
}

// Every prefix of a sound file, and the file with each single byte changed to a few values:
// refused or read, never fatal, never out of bounds (the sanitizers watch the reads).
// A value of the generator's text that its property cannot take stops the text at its line,
// as an unknown property does, instead of leaving the property as it was without a word.
TEST(LevelFileTest, AGeneratorValueItsPropertyCannotTakeStopsTheTextAtItsLine) {
    const struct {
        const char* assignment;
        const char* error; // empty: taken
    } cases[] = {
        {"position.x=1e39", "line 2: position.x cannot take 1e39"},
        {"position.y=-1e39", "line 2: position.y cannot take -1e39"},
        {"scale.z=abc", "line 2: scale.z cannot take abc"},
        {"torsoStyle=7", "line 2: torsoStyle cannot take 7"},
        {"position.x=3.4e38", "line 2: position.x cannot take 3.4e38"}, // beyond its declared range
        {"position.x=1000000", ""},
        {"position.x=1e-50", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EditorLevel* level = buildLevelFromText(std::string("\nmisc EditorEnemyVevezev bird ") + c.assignment + "\n", error);
        EXPECT_EQ(error, c.error) << c.assignment;
        EXPECT_EQ(level == nullptr, *c.error != 0) << c.assignment;
        delete level;
    }
}

TEST(LevelFileTest, TruncatedAndCorruptedFilesAreRefusedWithoutHarm) {
    for (const char* text : {kSmallLevel, kPathLevel, kTerrainLevel}) {
        const std::vector<uint8_t> bytes = levelBytes(text);
        for (size_t n = 0; n < bytes.size(); ++n) {
            WString why;
            const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + long(n));
            EditorLevel* level = nullptr;
            EXPECT_NO_THROW(level = readBytes(prefix, why)) << n;
            EXPECT_EQ(level, nullptr) << n;
            EXPECT_FALSE(why.empty()) << n;
        }
        for (size_t i = 0; i < bytes.size(); ++i) {
            for (const uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(bytes[i] ^ 0x01), uint8_t(0x80)}) {
                std::vector<uint8_t> damaged = bytes;
                damaged[i] = value;
                WString why;
                EditorLevel* level = nullptr;
                EXPECT_NO_THROW(level = readBytes(damaged, why)) << i;
                EXPECT_TRUE(level || !why.empty()) << i;
                delete level;
            }
        }
    }
}

// Files the writer makes of trees that no level may be, each refused with its reason.
TEST(LevelFileTest, LevelsWithoutTheirSkeletonOrRailAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        void (*damage)(EditorLevel* level);
        const char* reason;
    };
    const Case cases[] = {
        {"layer missing", [](EditorLevel* l) { l->layers[1] = nullptr; }, "layer 1 is missing"},
        {"layer twice", [](EditorLevel* l) { l->layers[2] = l->layers[1]; }, "layer 2 repeats layer 1"},
        {"list missing", [](EditorLevel* l) { l->miscList = nullptr; }, "list 5 is missing"},
        {"list twice", [](EditorLevel* l) { l->bezierList = l->terrainList; }, "list 4 repeats list 0"},
        {"a trigger on the rail",
         [](EditorLevel* l) { l->cameraRailNodeList->addChild(new EditorSpawnTrigger()); },
         "its camera rail holds an object that is not a rail node"},
        {"a rail node among the triggers",
         [](EditorLevel* l) { l->triggerList->addChild(new EditorCameraRailNode()); },
         "its trigger list holds an object that is not a trigger"},
        // (The distance's declared range refuses it before the level's own check would.)
        {"a trigger at no distance",
         [](EditorLevel* l) {
             static_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(l->triggerList->firstChild))->railActivationLength =
                 std::numeric_limits<float>::quiet_NaN();
         },
         "\"nan\" is refused: railActivationLength of EditorSpawnTrigger 6 takes a number from -1000000 to 1000000."},
        {"a level inside the level", [](EditorLevel* l) { l->miscList->addChild(new EditorLevel()); },
         "it holds a screen other than its four layers"},
        {"a fifth layer", [](EditorLevel* l) { l->addChild(new EditorParallaxLayer()); },
         "it holds a screen other than its four layers"},
        {"a layer among the paths", [](EditorLevel* l) { l->bezierList->addChild(new EditorParallaxLayer()); },
         "it holds a screen other than its four layers"},
        {"one rail node",
         [](EditorLevel* l) {
             while (l->cameraRailNodeList->countChildren() > 1) delete l->cameraRailNodeList->lastChild;
         },
         "its camera rail has fewer than two nodes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EditorLevel* level = buildLevelFromText(kSmallLevel, error);
        ASSERT_NE(level, nullptr) << error;
        c.damage(level);
        const std::vector<uint8_t> bytes = writeLevelFile(level);
        delete level;
        WString why;
        EXPECT_EQ(readBytes(bytes, why), nullptr) << c.name;
        EXPECT_EQ(testUtf8(why), c.reason) << c.name;
    }
}

// A class that no level may hold (the game controller), a class ID of nothing, bytes after the
// level, and an enumerated value out of range (taken into range, not refused).
TEST(LevelFileTest, ForeignClassesAndTrailingBytesAreRefusedAndEnumsClamped) {
    std::vector<uint8_t> bytes = levelBytes(kSmallLevel);
    auto classAt = [&](uint32_t id) {
        for (size_t i = 0; i + 4 <= bytes.size(); ++i)
            if (bytes[i] == (id & 0xFF) && bytes[i + 1] == ((id >> 8) & 0xFF) && bytes[i + 2] == ((id >> 16) & 0xFF) &&
                bytes[i + 3] == (id >> 24))
                return i;
        return bytes.size();
    };
    const size_t at = classAt(class_ids::EditorEnemyVevezev);
    ASSERT_LT(at, bytes.size());
    for (const uint32_t foreign : {GameController::classRecord.classID, 0x12345678u}) {
        std::vector<uint8_t> damaged = bytes;
        for (int b = 0; b < 4; ++b) damaged[at + size_t(b)] = uint8_t(foreign >> (8 * b));
        WString why;
        EXPECT_EQ(readBytes(damaged, why), nullptr);
        EXPECT_EQ(testUtf8(why), "the file is damaged or holds what no level may hold");
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    WString why;
    EXPECT_EQ(readBytes(longer, why), nullptr);
    EXPECT_EQ(testUtf8(why), "bytes follow the level");

    std::string error;
    EditorLevel* level = buildLevelFromText(kSmallLevel, error);
    ASSERT_NE(level, nullptr) << error;
    auto* bird = static_cast<EditorEnemyVevezev*>(EditorLevel::findInListByUID(level->miscList, 5));
    bird->torsoStyle = 7;
    bird->faceStyle = -3;
    const std::vector<uint8_t> outOfRange = writeLevelFile(level);
    delete level;
    level = readBytes(outOfRange, why);
    ASSERT_NE(level, nullptr) << testUtf8(why);
    bird = static_cast<EditorEnemyVevezev*>(EditorLevel::findInListByUID(level->miscList, 5));
    EXPECT_EQ(bird->torsoStyle, 2);
    EXPECT_EQ(bird->faceStyle, 0);
    delete level;
}

// A transform without a finite inverse, or a negative scale, on an object that keeps the
// inverse (a terrain, a decoration along it) is refused with the object named, never the fatal
// error of the inversion; a plain level object may be scaled to 0 or mirrored, but no object may
// have a scale that is not a finite number. The files are written from a level whose scale was
// set after it was built (building it would invert the transform).
TEST(LevelFileTest, ATerrainOrDecorationScaledToZeroOrBelowOrAnyScaleNotANumberIsRefusedWithTheObjectNamed) {
    std::string error;
    EditorLevel* level = buildLevelFromText(std::string(kTerrainLevel) + "misc EditorEnemyVevezev bird\n", error);
    ASSERT_NE(level, nullptr) << error;
    auto* terrain = static_cast<EditorObject*>(static_cast<QovBase*>(level->terrainList->firstChild));
    auto* deco = static_cast<EditorObject*>(static_cast<QovBase*>(level->layers[EditorLevel::LAYER_FRONT]->firstChild));
    auto* bird = static_cast<EditorObject*>(static_cast<QovBase*>(level->miscList->lastChild));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        EditorObject* object;
        int axis;
        float value;
        const char16_t* named; // null: read
        const char16_t* fault;
    } cases[] = {
        {terrain, 0, 0.0f, u"EditorTerrain (editor UID ", u"scale of 0"},
        {terrain, 1, 0.0f, u"EditorTerrain (editor UID ", u"scale of 0"},
        {terrain, 2, 0.0f, u"EditorTerrain (editor UID ", u"scale of 0"},
        {deco, 0, 0.0f, u"SceneryTerrainDeco (editor UID ", u"scale of 0"},
        {terrain, 0, 1e-45f, u"EditorTerrain (editor UID ", u"scale too near 0"},
        {terrain, 1, nan, u"EditorTerrain (editor UID ", u"not a finite number"},
        {terrain, 0, inf, u"EditorTerrain (editor UID ", u"not a finite number"},
        {deco, 1, -inf, u"SceneryTerrainDeco (editor UID ", u"not a finite number"},
        {bird, 0, 0.0f, nullptr, nullptr},
        {bird, 0, 1e-45f, nullptr, nullptr},
        {bird, 2, nan, u"EditorEnemyVevezev (editor UID ", u"not a finite number"},
        {bird, 0, inf, u"EditorEnemyVevezev (editor UID ", u"not a finite number"},
        // A negative scale is drawn whole or refused: a plain object is drawn mirrored, but a
        // terrain finds the segment under each decoration's anchor through its inverse, and
        // mirrored the anchors fall on its far end and the strips (the sea floor's rock body)
        // run off it.
        {terrain, 0, -2.0f, u"EditorTerrain (editor UID ", u"has a negative scale"},
        {terrain, 1, -1.0f, u"EditorTerrain (editor UID ", u"has a negative scale"},
        {deco, 0, -2.0f, u"SceneryTerrainDeco (editor UID ", u"has a negative scale"},
        {bird, 0, -2.0f, nullptr, nullptr},
        {bird, 1, -2.0f, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        float* component = c.axis == 0 ? &c.object->scale.x : c.axis == 1 ? &c.object->scale.y : &c.object->scale.z;
        *component = c.value;
        const std::vector<uint8_t> bytes = writeLevelFile(level);
        *component = 1.0f;
        WString why;
        EditorLevel* read = nullptr;
        EXPECT_NO_THROW(read = readBytes(bytes, why)) << c.axis << " " << c.value;
        if (!c.named) {
            EXPECT_NE(read, nullptr) << testUtf8(why);
        } else {
            EXPECT_EQ(read, nullptr) << c.axis << " " << c.value;
            EXPECT_NE(why.find(c.named), WString::npos) << testUtf8(why);
            EXPECT_NE(why.find(c.fault), WString::npos) << testUtf8(why);
        }
        delete read;
    }
    // The game reads such a file as the underwater planet's level: refused, the planet plays
    // without it, the program goes on.
    terrain->scale.x = 0.0f;
    const std::vector<uint8_t> zeroScale = writeLevelFile(level);
    terrain->scale.x = 1.0f;
    delete level;
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qov-level-zero-scale";
    std::filesystem::create_directories(folder / "levels");
    std::ofstream(folder / "levels" / "water.lev", std::ios::binary)
        .write(reinterpret_cast<const char*>(zeroScale.data()), std::streamsize(zeroScale.size()));
    std::filesystem::current_path(folder);
    LevelView* played = nullptr;
    EXPECT_NO_THROW(played = loadPlanetLevel(3));
    EXPECT_EQ(played, nullptr);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

// Every number of a level lies in the range its property declares: a value outside (huge,
// negative where none may be, not a number, an infinity) refuses the file with the object, the
// property and the range named, in the words the editor's panel uses for the same value; the
// ends of each range are read.
TEST(LevelFileTest, ANumberOutsideItsPropertysRangeIsRefusedWithTheObjectAndPropertyNamed) {
    std::string error;
    EditorLevel* level = buildLevelFromText(
        std::string(kTerrainLevel) +
            "misc EditorNavFixedTarget spot\nmisc EditorCrystal gem\nmisc EditorEnemyVevezev bird\n",
        error);
    ASSERT_NE(level, nullptr) << error;
    auto* terrain = static_cast<EditorTerrain*>(static_cast<QovBase*>(level->terrainList->firstChild));
    auto* deco =
        static_cast<SceneryTerrainDeco*>(static_cast<QovBase*>(level->layers[EditorLevel::LAYER_FRONT]->firstChild));
    auto* node = static_cast<EditorCameraRailNode*>(static_cast<QovBase*>(level->cameraRailNodeList->firstChild));
    auto* spot = static_cast<EditorNavFixedTarget*>(static_cast<QovBase*>(level->miscList->firstChild));
    auto* bird = static_cast<EditorEnemyVevezev*>(static_cast<QovBase*>(level->miscList->lastChild));
    auto* gem = static_cast<EditorCrystal*>(static_cast<QovBase*>(level->miscList->firstChild->next));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const WString number = u" takes a number from -1000000 to 1000000.";
    const struct {
        float* member;
        float value;
        const char16_t* refusal; // "... is refused: " onwards with the object's name at %s; null: read
        EditorObject* object;
    } cases[] = {
        {&terrain->scale.x, 3.4e38f, u"scale x of %s takes a number from -100 to 100.", terrain},
        {&bird->scale.y, -101.0f, u"scale y of %s takes a number from -100 to 100.", bird},
        {&bird->scale.y, -100.0f, nullptr, bird},
        {&terrain->scale.x, 100.0f, nullptr, terrain},
        {&bird->collisionSensitivity, nan, u"collisionSensitivity of %s takes a number from 0 to 100.", bird},
        {&bird->collisionSensitivity, -1.0f, u"collisionSensitivity of %s takes a number from 0 to 100.", bird},
        {&bird->collisionSensitivity, 0.0f, nullptr, bird},
        {&bird->position.x, 3e38f, u"position x of %s takes a number from -1000000 to 1000000.", bird},
        {&bird->rotation.z, -2e6f, u"rotation z of %s takes a number from -1000000 to 1000000.", bird},
        {&bird->position.x, -1e6f, nullptr, bird},
        {&spot->influenceRate, inf, u"influenceRate of %s takes a number from 0 to 1000.", spot},
        {&spot->influenceRate, -0.5f, u"influenceRate of %s takes a number from 0 to 1000.", spot},
        {&spot->influenceRate, 1000.0f, nullptr, spot},
        {&node->cameraZoomFactor, nan, u"cameraZoomFactor of %s takes a number from 0.01 to 100.", node},
        {&node->cameraZoomFactor, 0.0f, u"cameraZoomFactor of %s takes a number from 0.01 to 100.", node},
        {&node->cameraZoomFactor, 0.01f, nullptr, node},
        {&deco->skinTexScale.x, -inf, u"skinTexScale x of %s takes a number from 0.01 to 100.", deco},
        {&deco->skinTexScale.y, 0.0f, u"skinTexScale y of %s takes a number from 0.01 to 100.", deco},
        {&terrain->heights[0][3], nan, u"heights[0] 3 of %s takes a number from -1000000 to 1000000.", terrain},
        {&terrain->heights[1][7], 2e6f, u"heights[1] 7 of %s takes a number from -1000000 to 1000000.", terrain},
        // A member object's value, refused in its own descriptor's words behind the member's name.
        {&gem->disappearRail.activationLength, inf,
         u"disappearRail activationLength of %s takes a number from -1000000 to 1000000.", gem},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(c.refusal ? formatString(c.refusal, levelObjectName(c.object)) : WString(u"read")) + " " +
                     std::to_string(c.value));
        const float kept = *c.member;
        *c.member = c.value;
        const std::vector<uint8_t> bytes = writeLevelFile(level);
        *c.member = kept;
        WString why;
        EditorLevel* read = nullptr;
        EXPECT_NO_THROW(read = readBytes(bytes, why));
        if (c.refusal) {
            EXPECT_EQ(read, nullptr);
            const WString refused = u"\" is refused: ";
            const size_t at = why.find(refused);
            ASSERT_NE(at, WString::npos) << testUtf8(why);
            EXPECT_EQ(why.substr(at + refused.size()), formatString(c.refusal, levelObjectName(c.object))) << testUtf8(why);
        } else {
            EXPECT_NE(read, nullptr) << testUtf8(why);
        }
        delete read;
    }
    // A double (a command's duration) takes part alike.
    spot->duration = 1e30;
    const std::vector<uint8_t> bytes = writeLevelFile(level);
    WString why;
    EXPECT_EQ(readBytes(bytes, why), nullptr);
    EXPECT_NE(why.find(u"duration of " + levelObjectName(spot) + number), WString::npos) << testUtf8(why);
    delete level;
}
