// The level editor's numbers and its save: snapping, flipping and scaling objects, turning
// them, their draw order across layers, the camera's zoom, the picker's tile scale, Bezier
// path shaping and its read-out, and a saved level that the reader takes and rewrites
// byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EditorGuiFixture.h"
#include "LevelGen.h"
#include "TempFolder.h"
#include "base/Text.h"
#include "core/Qov.h"
#include "editor/BezierPathEditing.h"
#include "editor/ContextEditor.h"
#include "editor/EditorPropertyWidget.h"
#include "editor/EditorPropertyWidgetAction.h"
#include "editor/EditorPropertyWidgetClass.h"
#include "editor/EditorPropertyWidgetGroup.h"
#include "editor/EditorPropertyWidgetPointer.h"
#include "editor/EditorPropertyWidgetText.h"
#include "editor/EditorResourcePicker.h"
#include "editor/EditorResourceTile.h"
#include "editor/LevelEditorEntry.h"
#include "font/FontQuad.h"
#include "input/InputFocusManager.h"
#include "io/SetAsideFiles.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "levels/A99Object.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorBezierSkin.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/placements/EditorCavePlant.h"
#include "levels/placements/EditorCollisionCircle.h"
#include "levels/placements/EditorCrystal.h"
#include "levels/placements/EditorEnemyChick.h"
#include "levels/placements/EditorEnemyContainer.h"
#include "levels/placements/EditorEnemyMixer.h"
#include "levels/placements/EditorNavCommandSequence.h"
#include "levels/EditorSpawnTrigger.h"
#include "levels/EditorLevel.h"
#include "levels/EditorObject.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorTerrain.h"
#include "levels/placements/EditorZone.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "levels/scenery/SceneryBentQuad.h"
#include "levels/file/LevelFile.h"
#include "levels/file/LevelLoader.h"
#include "plat/KeyCodes.h"
#include "property/PropertyClass.h"
#include "property/PropertyContainer.h"
#include "property/PropertyPointer.h"
#include "property/PropertyInt.h"
#include "property/PropertyRPCBase.h"
#include "object/RPC.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyUColor.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"
#include "services/SetAsideNotice.h"
#include "util/SystemPaths.h"
#include "wire/Packet.h"

namespace {

std::string levelSource(const char* name) {
    std::ifstream in(std::string(QOV_SOURCE_DIR) + "/tools/levelgen/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Sets the file's last write back by `age`.
void ageFile(const std::string& path, std::chrono::seconds age) {
    std::error_code error;
    const auto when = std::filesystem::last_write_time(path, error);
    std::filesystem::last_write_time(path, when - age, error);
}

void expectEditorV3(V3 got, float x, float y, float z) {
    EXPECT_NEAR(got.x, x, 1e-3f);
    EXPECT_NEAR(got.y, y, 1e-3f);
    EXPECT_NEAR(got.z, z, 1e-3f);
}

} // namespace

TEST(LevelEditorNumbersTest, SnapFlipAndScaleFollowTheWorkedExamples) {
    const std::pair<float, float> snaps[] = {{7, 0}, {8, 16}, {-9, 0}, {-17, 0}, {-24, -16}, {-23, 0}};
    for (auto [x, snapped] : snaps) EXPECT_EQ(EditorObject::snapToGrid(x, 16), snapped) << x;

    V3 s(2, 3, 1);
    s = EditorObject::flippedScale(s);
    expectEditorV3(s, -2, 3, 1);
    s = EditorObject::flippedScale(s);
    expectEditorV3(s, 2, -3, 1);
    s = EditorObject::flippedScale(s);
    expectEditorV3(s, 2, 3, 1);

    EXPECT_FLOAT_EQ(EditorObject::limitScale(0.004f), 0.01f);
    EXPECT_FLOAT_EQ(EditorObject::limitScale(0.0f), -0.01f);
    EXPECT_FLOAT_EQ(EditorObject::limitScale(-0.005f), -0.01f);
    // A drag through the origin: the ratio 0 keeps the scale off zero.
    expectEditorV3(EditorObject::draggedScale(V3(1, 1, 1), V3(0, 0, 0), V3(10, 10, 0), V3(-10, -10, 0), 1), -0.01f, -0.01f, 1);
    // Uniform by default (the mean of 2 and 1), one axis with Alt, a reset with Ctrl.
    expectEditorV3(EditorObject::draggedScale(V3(1, 1, 1), V3(20, 10, 0), V3(10, 10, 0), V3(10, 0, 0), 0), 1.5f, 1.5f, 1);
    expectEditorV3(EditorObject::draggedScale(V3(1, 1, 1), V3(20, 20, 0), V3(10, 10, 0), V3(10, 1, 0), 3), 2, 1, 1);
    expectEditorV3(EditorObject::draggedScale(V3(3, 3, 5), V3(20, 20, 0), V3(10, 10, 0), V3(10, 1, 0), 2), 1, 1, 1);

    // Turning by dragging stays in [0, 2 pi).
    const float z = EditorObject::draggedRotation(0.1f, V3(0, 0, 0), V3(1, -0.5f, 0), V3(1, 0, 0));
    EXPECT_GE(z, 0.0f);
    EXPECT_LT(z, 6.2832f);
    EXPECT_NEAR(z, 0.1f + std::atan2(-0.5f, 1.0f) + 6.2831853f, 1e-4f);
}

TEST(LevelEditorNumbersTest, ZoomKeepsThePointUnderThePointerAndStopsAtTheBounds) {
    expectEditorV3(ContextEditor::zoomedCamera(V3(0, 0, -400), V3(100, 50, 0), true), 50, 25, -200);
    expectEditorV3(ContextEditor::zoomedCamera(V3(0, 0, -400), V3(100, 50, 0), false), -100, -50, -800);
    EXPECT_FLOAT_EQ(ContextEditor::zoomedCamera(V3(0, 0, -25), V3(0, 0, 0), true).z, -25.0f);
    EXPECT_FLOAT_EQ(ContextEditor::zoomedCamera(V3(0, 0, -40), V3(0, 0, 0), true).z, -25.0f);
    EXPECT_FLOAT_EQ(ContextEditor::zoomedCamera(V3(0, 0, -6400), V3(0, 0, 0), false).z, -6400.0f);
    expectEditorV3(EditorResourcePicker::zoomedCamera(V3(0, 0, -400), V3(100, 50, 0), true), 50, 25, -200);
    expectEditorV3(EditorResourcePicker::zoomedCamera(V3(0, 0, -400), V3(100, 50, 0), false), -100, -50, -800);
}

TEST(LevelEditorNumbersTest, TilesShowSmallImagesAtHalfSizeAndShrinkLargeOnesToFortyPixels) {
    const struct {
        float w, h, scale;
    } rows[] = {{64, 32, 0.5f}, {80, 80, 0.5f}, {81, 81, 0.4938f}, {200, 100, 0.2f}};
    for (auto r : rows) EXPECT_NEAR(EditorResourceTile::tileScale(r.w, r.h), r.scale, 1e-4f) << r.w << "x" << r.h;
}

TEST(LevelEditorNumbersTest, PathsAreShapedByTheirKeys) {
    BezierPath path;
    BezierPathEditing::addVertex(path, V3(0, 0, 0));
    BezierPathEditing::addVertex(path, V3(10, 5, 0));
    BezierPathEditing::removeLastVertex(path); // two vertices stay
    ASSERT_EQ(path.vertices().size(), 2u);
    BezierPathEditing::addVertex(path, V3(30, -5, 0));
    BezierPathEditing::straighten(path);
    const std::vector<BezierPath::Vertex> v = path.vertices();
    ASSERT_EQ(v.size(), 3u);
    expectEditorV3(v[0].position, 0, 0, 0);
    expectEditorV3(v[1].position, 10, 0, 0);
    expectEditorV3(v[2].position, 30, 0, 0);
    expectEditorV3(v[0].tangent, 2.5f, 0, 0);
    expectEditorV3(v[1].tangent, 5, 0, 0);
    expectEditorV3(v[2].tangent, 5, 0, 0);
    BezierPathEditing::removeLastVertex(path);
    EXPECT_EQ(path.vertices().size(), 2u);

    // M drags whichever vertex is nearest at each move; N the nearest handle end.
    EXPECT_TRUE(BezierPathEditing::moveNearestVertex(path, V3(2, 1, 0)));
    expectEditorV3(path.vertices()[0].position, 2, 1, 0);
    EXPECT_TRUE(BezierPathEditing::moveNearestVertex(path, V3(9, 3, 0)));
    expectEditorV3(path.vertices()[1].position, 9, 3, 0);
    EXPECT_EQ(BezierPathEditing::findNearestTangentHandle(path, V3(14, 3, 0)), 1); // handle at (14, 3)
    EXPECT_TRUE(BezierPathEditing::dragNearestTangent(path, V3(14, 5, 0)));
    expectEditorV3(path.vertices()[1].tangent, 5, 2, 0);
    BezierPathEditing::closeLoop(path);
    EXPECT_TRUE(path.bLooping);

    BezierPath empty;
    EXPECT_FALSE(BezierPathEditing::moveNearestVertex(empty, V3()));
    EXPECT_EQ(BezierPathEditing::findNearestVertex(empty, V3()), -1);
    EXPECT_FALSE(BezierPathEditing::readOut(empty, V3()).valid);
}

TEST(LevelEditorNumbersTest, TheReadOutOverTheMiddleOfAStraightPathIsHalfway) {
    BezierPath path;
    path.addVertex(0, 0, 0, 0, 0, 0);
    path.addVertex(10, 0, 0, 0, 0, 0);
    const BezierPathEditing::ReadOut out = BezierPathEditing::readOut(path, V3(5, 3, 0));
    ASSERT_TRUE(out.valid);
    EXPECT_NEAR(out.fraction, 0.5f, 2e-3f);
    EXPECT_NEAR(out.distance, 5.0f, 2e-2f);
    EXPECT_EQ(BezierPathEditing::samples(path).size(), 32u);
}

namespace {

class LevelEditorScreenTest : public EditorGuiFixture {
protected:
    void TearDown() override {
        delete editor;
        EditorGuiFixture::TearDown();
    }
    EditorLevel* water() {
        std::string error;
        EditorLevel* level = buildLevelFromText(levelSource("water.txt"), error);
        EXPECT_TRUE(level) << error;
        return level;
    }
    // A flat terrain in the level: 21 vertices 20 apart (top 256, bottom 0), its origin 100 below
    // the level's.
    static EditorTerrain* flatTerrain(EditorLevel* level) {
        auto* terrain = new EditorTerrain();
        terrain->setPosition(0.0f, -100.0f, 0.0f);
        level->terrainList->addChild(terrain);
        settleAsRead(terrain);
        terrain->resizeTerrain(21, 20);
        return terrain;
    }
    // One frame with the editor as the screen.
    void frames(int n) {
        Context* below = screen;
        screen = editor;
        try {
            for (int i = 0; i < n; ++i) step();
        } catch (const FatalThrown& fatal) {
            ADD_FAILURE() << testUtf8(fatal.report.message) << " in " << fatal.report.function;
        }
        screen = below;
    }
    // The pictures the prototypes of the level classes look up when they are made.
    void addPrototypePictures() {
        Texture* icons = texture(u"editor_icons");
        for (const char16_t* name : {u"ufoPilot:2", u"ufoPilot:4", u"chaingunBase:0", u"sphereship5:0", u"iceRocks:0",
                                     u"bossCave:0", u"bossCoop:0", u"bossIceCube:0", u"crystal:0"})
            add(icons->skins[0].get(), name);
    }
    // A new level open in the editor, its saves going to a folder of the test's own.
    EditorLevel* editNewLevel() {
        EditorLevel* level = LevelEditorEntry::makeNewLevel();
        editor = new ContextEditor(level, utf8ToWString(saves.file("new.lev")), theme.get());
        return level;
    }
    // A new object of class T at (x, y) in the list, settled as if read.
    template <class T> static T* placed(QovBase* list, float x, float y) {
        auto* object = new T();
        object->setPosition(x, y, 0.0f);
        list->addChild(object);
        settleAsRead(object);
        return object;
    }
    // One frame drawn with the editor as the screen.
    void drawEditor() {
        Context* below = screen;
        screen = editor;
        draw();
        screen = below;
    }
    void pressCtrl(int key) {
        const int pass = script().currentPass() + 1;
        script().keyDown(pass, plat::DIK_LCONTROL);
        script().keyDown(pass + 1, key);
        script().keyUp(pass + 2, key);
        script().keyUp(pass + 3, plat::DIK_LCONTROL);
        frames(5);
    }
    ContextEditor* editor = nullptr;
    TempFolder saves;
};

} // namespace

TEST_F(LevelEditorScreenTest, AnOpenedLevelIsEditedAndItsSaveReadsBackAndRewritesIdentically) {
    TempFolder folder;
    const std::string path = folder.file("water.lev");
    EditorLevel* level = water();
    ASSERT_TRUE(level);
    editor = new ContextEditor(level, utf8ToWString(path), theme.get());
    EXPECT_EQ(THELEVEL, level);
    EXPECT_EQ(ContextEditor::current(), editor);
    expectEditorV3(editor->panelAnchor, 800 / 2 - 110, 480 / 2 - 10, 0);
    expectEditorV3(editor->editorCamera, 0, 0, -400);
    EXPECT_GT(editor->nextEditorObjectUID, 0);

    // The first rail node: moved, snapped, and a property typed into its row.
    auto* node = static_cast<EditorCameraRailNode*>(static_cast<QovBase*>(level->cameraRailNodeList->firstChild->next));
    editor->editObject(node);
    EXPECT_EQ(editor->editedObject(), node);
    node->editorTranslate(37.0f, -24.0f, 0.0f);
    const V3 p = node->position;
    node->editorTranslate(EditorObject::snapToGrid(p.x, 16) - p.x, EditorObject::snapToGrid(p.y, 16) - p.y, 0.0f);
    EXPECT_FLOAT_EQ(node->position.x, 432.0f); // 437 on the 16 grid
    EXPECT_FLOAT_EQ(node->position.y, -16.0f);
    EditorPropertyWidgetText* speed = nullptr;
    std::function<void(QovBase*)> find = [&](QovBase* o) {
        for (BasicLink* c = o->firstChild; c; c = c->next) {
            auto* row = dynamic_cast<EditorPropertyWidgetText*>(static_cast<QovBase*>(c));
            if (row && row->property->name == u"cameraSpeed") speed = row;
            find(static_cast<QovBase*>(c));
        }
    };
    find(editor->guiHolder);
    ASSERT_TRUE(speed);
    speed->open();
    speed->typed = u"321";
    speed->close();
    EXPECT_FLOAT_EQ(node->cameraSpeed, 321.0f);

    // An earlier save killed before its rename left its temporary file: this save removes it;
    // one written moments ago may be another running program's save and stays.
    const std::string stale = path + ".k1ll3d.tmp", fresh = path + ".n0wn0w.tmp";
    for (const std::string& name : {stale, fresh}) std::ofstream(name, std::ios::binary) << "half a level";
    ageFile(stale, std::chrono::minutes(2));
    ASSERT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);
    EXPECT_NE(::access(stale.c_str(), F_OK), 0) << "the stale temporary is gone";
    EXPECT_EQ(::access(fresh.c_str(), F_OK), 0) << "a save under way elsewhere is left alone";
    const std::vector<uint8_t> saved = fileBytes(path);
    WString why;
    EditorLevel* back = readLevelFile(saved.data(), int32_t(saved.size()), why);
    ASSERT_TRUE(back) << wstringToUtf8(why);
    auto* backNode = static_cast<EditorCameraRailNode*>(static_cast<QovBase*>(back->cameraRailNodeList->firstChild->next));
    EXPECT_FLOAT_EQ(backNode->position.x, 432.0f);
    EXPECT_FLOAT_EQ(backNode->cameraSpeed, 321.0f);
    // Written again without the editor screen the file keeps beside it, the level is the same.
    EXPECT_TRUE(back->storedEditor);
    Context* screen = level->editor;
    level->editor = nullptr;
    EXPECT_EQ(writeLevelFile(back), writeLevelFile(level));
    level->editor = screen;
    back->destroy();
    EXPECT_EQ(level->editor, editor); // saving leaves the level open

    // A save that cannot be written says so and keeps the previous file.
    editor->savePath = utf8ToWString(folder.file("missing-folder/water.lev"));
    EXPECT_FALSE(editor->save());
    EXPECT_NE(editor->statusLine.find(u"previous file is kept"), WString::npos);
    ::chmod(folder.path().c_str(), 0500);
    editor->savePath = utf8ToWString(path);
    node->editorTranslate(16.0f, 0.0f, 0.0f);
    if (::geteuid() != 0) { // the superuser writes into read-only folders
        EXPECT_FALSE(editor->save());
        EXPECT_EQ(fileBytes(path), saved);
    }
    ::chmod(folder.path().c_str(), 0700);
}

// A level whose one trigger makes more objects at once than one network tick carries (two
// formations of ten spawners of a thousand chicks: about 40,000 objects) is one the game reads
// but cannot play: the editor refuses to save it with the reason on its status line and keeps
// the file, as it refuses levels the game cannot read. With one formation (about 20,000) it saves.
TEST_F(LevelEditorScreenTest, ALevelWhoseTriggerMakesMoreThanOneTickCarriesIsNotSaved) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    const std::string path = folder.file("huge.lev");
    editor = new ContextEditor(level, utf8ToWString(path), theme.get());
    auto* chick = new EditorEnemyChick();
    auto* spawner = new EditorEnemySpawner();
    auto* formation = new EditorEnemyFormation();
    auto* trigger = new EditorSpawnTrigger();
    level->triggerList->addChild(trigger);
    for (EditorObject* o : {static_cast<EditorObject*>(chick), static_cast<EditorObject*>(spawner),
                            static_cast<EditorObject*>(formation)})
        level->miscList->addChild(o);
    for (QovBase* o : {static_cast<QovBase*>(trigger), static_cast<QovBase*>(chick), static_cast<QovBase*>(spawner),
                       static_cast<QovBase*>(formation)})
        settleAsRead(o);
    spawner->pContainedEnemy = chick;
    spawner->instancesToSpawn = 1000;
    for (EditorEnemy*& member : formation->pMember) member = spawner;
    trigger->pSpawned[0] = formation;
    ASSERT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);
    const std::vector<uint8_t> saved = fileBytes(path);

    trigger->pSpawned[1] = formation;
    EXPECT_FALSE(editor->save());
    EXPECT_NE(editor->statusLine.find(u"makes at least 40044 objects at once, more than one network tick carries (32768)"),
              WString::npos)
        << wstringToUtf8(editor->statusLine);
    EXPECT_EQ(fileBytes(path), saved);
}

TEST_F(LevelEditorScreenTest, ANewLevelSavesAsAReadableLevelAndOrderMovesAcrossLayers) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    EXPECT_EQ(editor->nextEditorObjectUID, 2);
    ASSERT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);

    // Draw order: to the end of a layer, then on into the next; the last layer keeps it.
    auto* a = new EditorObject();
    auto* b = new EditorObject();
    level->layers[EditorLevel::LAYER_FRONT]->addChild(a);
    level->layers[EditorLevel::LAYER_FRONT]->addChild(b);
    a->moveProxyAfter(nullptr);
    EXPECT_EQ(level->layers[EditorLevel::LAYER_FRONT]->lastChild, a);
    a->moveProxyAfter(nullptr);
    EXPECT_EQ(a->getParent(), level->layers[EditorLevel::LAYER_FRONTPARALLAX]);
    a->moveProxyAfter(nullptr);
    EXPECT_EQ(a->getParent(), level->layers[EditorLevel::LAYER_FRONTPARALLAX]);
    b->moveProxyBefore(nullptr);
    EXPECT_EQ(b->getParent(), level->layers[EditorLevel::LAYER_REAR]);
    auto* c = new EditorObject();
    level->layers[EditorLevel::LAYER_REAR]->addChild(c);
    c->moveProxyBefore(b);
    EXPECT_EQ(level->layers[EditorLevel::LAYER_REAR]->firstChild, c);
    b->moveProxyAfter(c);
    EXPECT_EQ(level->layers[EditorLevel::LAYER_REAR]->lastChild, b);
    level->layers[EditorLevel::LAYER_REARPARALLAX]->addChild(new EditorObject());
    auto* first = static_cast<EditorObject*>(static_cast<QovBase*>(level->layers[EditorLevel::LAYER_REARPARALLAX]->firstChild));
    first->moveProxyBefore(nullptr);
    EXPECT_EQ(first->getParent(), level->layers[EditorLevel::LAYER_REARPARALLAX]);
}

TEST_F(LevelEditorScreenTest, RightButtonChainsObjectsThatThenMoveTogetherAndPathsTakeTheirKeys) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    QovBase* front = level->layers[EditorLevel::LAYER_FRONT];
    auto* a = new EditorObject();
    auto* b = new EditorObject();
    a->setPosition(-50.0f, 100.0f, 0.0f);
    b->setPosition(60.0f, 120.0f, 0.0f);
    front->addChild(a);
    front->addChild(b);
    auto* path = new EditorBezierPath();
    path->setPosition(-200.0f, -100.0f, 0.0f);
    path->addVertex(0.0f, 0.0f, 0.0f);
    path->addVertex(40.0f, 0.0f, 0.0f);
    level->bezierList->addChild(path);
    for (Renderable* r : {static_cast<Renderable*>(a), static_cast<Renderable*>(b), static_cast<Renderable*>(path)})
        r->updateVisuals(); // as a level's read leaves its objects

    // Pick a, chain b with the right button, drag a: both move by the drag.
    int pass = script().currentPass() + 1;
    scriptClick(pass, -50, 100);
    script().mouseMove(pass + 3, wx(60), wy(120));
    script().mouseButtonDown(pass + 4, wx(60), wy(120), 1);
    script().mouseButtonUp(pass + 5, wx(60), wy(120), 1);
    script().mouseMove(pass + 6, wx(-50), wy(100));
    script().mouseButtonDown(pass + 7, wx(-50), wy(100), 0);
    script().mouseMove(pass + 8, wx(-30), wy(90));
    script().mouseButtonUp(pass + 9, wx(-30), wy(90), 0);
    frames(11);
    ASSERT_EQ(editor->editedObject(), a);
    EXPECT_EQ(a->nextSelected, b);
    expectEditorV3(a->position, -30, 90, 0);
    expectEditorV3(b->position, 80, 110, 0);
    // Left Shift with the right button takes b out of the chain again.
    pass = script().currentPass() + 1;
    script().keyDown(pass, plat::DIK_LSHIFT);
    script().mouseMove(pass + 1, wx(80), wy(110));
    script().mouseButtonDown(pass + 2, wx(80), wy(110), 1);
    script().mouseButtonUp(pass + 3, wx(80), wy(110), 1);
    script().keyUp(pass + 4, plat::DIK_LSHIFT);
    frames(6);
    EXPECT_EQ(a->nextSelected, nullptr);

    // The path: A adds a vertex at the pointer, L straightens, M held drags the nearest vertex.
    pass = script().currentPass() + 1;
    scriptClick(pass, -200, -100);
    script().mouseMove(pass + 3, wx(-120), wy(-80));
    script().keyDown(pass + 4, plat::DIK_A);
    script().keyUp(pass + 5, plat::DIK_A);
    frames(7);
    ASSERT_EQ(editor->editedObject(), path);
    ASSERT_EQ(path->vertexCount(), 3);
    expectEditorV3(path->vertexAt(2)->position, 80, 20, 0);
    pass = script().currentPass() + 1;
    script().keyDown(pass, plat::DIK_L);
    script().keyUp(pass + 1, plat::DIK_L);
    frames(3);
    expectEditorV3(path->vertexAt(2)->position, 80, 0, 0);
    expectEditorV3(path->vertexAt(1)->tangent, 10, 0, 0);
    expectEditorV3(path->vertexAt(2)->tangent, 10, 0, 0);
    EXPECT_NEAR(path->totalLength, 80.0f, 1e-2f);
    pass = script().currentPass() + 1;
    script().keyDown(pass, plat::DIK_M);
    script().mouseMove(pass + 1, wx(-195), wy(-90));
    script().keyUp(pass + 2, plat::DIK_M);
    frames(4);
    expectEditorV3(path->vertexAt(0)->position, 5, 10, 0);
    EXPECT_EQ(path->vertexCount(), 3);
    // The read-out's text is drawn while the path is edited.
    const auto texts = textsDrawnBy([this] { editor->render(); });
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text.rfind(u"a=", 0) == 0; }));
}

namespace {

// The row of the panel below `root` whose descriptor is named `name` and lies below a row
// named `under` (any when empty).
EditorPropertyWidget* panelRow(QovBase* root, const WString& under, const WString& name, bool below = false) {
    for (BasicLink* c = root->firstChild; c; c = c->next) {
        auto* row = dynamic_cast<EditorPropertyWidget*>(static_cast<QovBase*>(c));
        const bool inside = below || under.empty() || (row && row->property && row->property->name == under);
        if (row && inside && row->property && row->property->name == name && row != root) return row;
        if (EditorPropertyWidget* found = panelRow(static_cast<QovBase*>(c), under, name, inside)) return found;
    }
    return nullptr;
}

int32_t countEditorObjects(QovBase* root) {
    int32_t n = 0;
    for (BasicLink* c = root->firstChild; c; c = c->next)
        n += (dynamic_cast<EditorObject*>(static_cast<QovBase*>(c)) ? 1 : 0) + countEditorObjects(static_cast<QovBase*>(c));
    return n;
}

} // namespace

TEST_F(LevelEditorScreenTest, TheClassListInsertsAPrototypeUnderThePointerAndCtrlVCopiesTheChain) {
    EditorLevel* level = water();
    ASSERT_TRUE(level);
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("water.lev")), theme.get());
    addPrototypePictures();
    const int32_t before = editor->nextEditorObjectUID;

    // F1: one folded row per level class, sorted by name, each prototype with its own UID.
    int pass = script().currentPass() + 1;
    script().keyDown(pass + 1, plat::DIK_F1);
    script().keyUp(pass + 2, plat::DIK_F1);
    frames(4);
    ASSERT_TRUE(editor->guiHolder->firstChild);
    auto* list = static_cast<EditorPropertyWidget*>(static_cast<QovBase*>(editor->guiHolder->firstChild));
    EXPECT_EQ(list->property->name, u"CLASSES");
    std::vector<WString> names;
    for (BasicLink* c = list->firstChild; c; c = c->next)
        names.push_back(static_cast<EditorPropertyWidget*>(static_cast<QovBase*>(c))->property->name);
    ASSERT_GT(names.size(), 10u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(editor->nextEditorObjectUID, before + int32_t(names.size()));
    auto* terrainRow = static_cast<EditorPropertyWidgetGroup*>(panelRow(list, u"", u"EditorTerrain"));
    auto* terrainEntry = static_cast<PropertyClass*>(terrainRow->property);
    ASSERT_TRUE(terrainEntry->prototype);
    EXPECT_FALSE(terrainRow->bExpanded);
    terrainRow->bExpanded = true; // as a click on the row unfolds it
    editor->relayoutPanel();

    // Ctrl+X with the focus on the terrain's construct row: the terrain is built and lands in
    // the terrain list under the pointer; a second Ctrl+X finds no prototype.
    EditorPropertyWidget* construct = panelRow(list, u"EditorTerrain", u"construct");
    ASSERT_TRUE(construct);
    const int32_t terrains = level->terrainList->countChildren();
    qov->pInputFocusManager->setFocus(construct);
    pass = script().currentPass() + 1;
    script().mouseMove(pass, wx(120), wy(-40));
    script().keyDown(pass + 1, plat::DIK_LCONTROL);
    script().keyDown(pass + 2, plat::DIK_X);
    script().keyUp(pass + 3, plat::DIK_X);
    script().keyDown(pass + 4, plat::DIK_X);
    script().keyUp(pass + 5, plat::DIK_X);
    script().keyUp(pass + 6, plat::DIK_LCONTROL);
    frames(8);
    ASSERT_EQ(level->terrainList->countChildren(), terrains + 1);
    auto* terrain = static_cast<EditorTerrain*>(static_cast<QovBase*>(level->terrainList->lastChild));
    EXPECT_EQ(terrain->segments, 256);
    expectEditorV3(terrain->position, 120, -40, 0);
    EXPECT_EQ(terrainEntry->prototype, nullptr);
    EXPECT_EQ(level->terrainList->countChildren(), terrains + 1);
    qov->pInputFocusManager->setFocus(nullptr);

    // Ctrl+V on a chain of a rail node and an enemy that refers to other level objects: a
    // copy of each after its source, 10 right and 10 down, with fresh UIDs; the first copy is
    // edited and heads the chain of the copies; what they refer to is shared, not copied.
    EditorObject* enemy = nullptr;
    std::function<void(QovBase*)> findEnemy = [&](QovBase* o) {
        for (BasicLink* c = o->firstChild; c && !enemy; c = c->next) {
            auto* object = dynamic_cast<EditorObject*>(static_cast<QovBase*>(c));
            if (object && !object->bUnduplicatable && object->getParent() == level->miscList) {
                std::unique_ptr<PropertyContainer> properties = object->getProperties();
                std::function<bool(QovBase*)> refers = [&](QovBase* p) {
                    auto* pointer = dynamic_cast<PropertyPointer*>(p);
                    if (pointer && !(pointer->flags & Property::RESOURCE) && pointer->getValue()) return true;
                    for (BasicLink* k = p->firstChild; k; k = k->next)
                        if (refers(static_cast<QovBase*>(k))) return true;
                    return false;
                };
                if (refers(properties.get())) enemy = object;
            }
            findEnemy(static_cast<QovBase*>(c));
        }
    };
    findEnemy(level);
    ASSERT_TRUE(enemy);
    auto* node = static_cast<EditorObject*>(static_cast<QovBase*>(level->cameraRailNodeList->firstChild));
    editor->editObject(node);
    node->nextSelected = enemy;
    const int32_t objects = countEditorObjects(level);
    const V3 at = node->position;
    pressCtrl(plat::DIK_V);
    auto* nodeCopy = dynamic_cast<EditorCameraRailNode*>(static_cast<QovBase*>(node->next));
    ASSERT_TRUE(nodeCopy);
    auto* enemyCopy = dynamic_cast<EditorObject*>(static_cast<QovBase*>(enemy->next));
    ASSERT_TRUE(enemyCopy);
    EXPECT_EQ(enemyCopy->getRuntimeClass(), enemy->getRuntimeClass());
    EXPECT_EQ(countEditorObjects(level), objects + countEditorObjects(enemy) + 2);
    expectEditorV3(nodeCopy->position, at.x + 10, at.y - 10, at.z);
    EXPECT_EQ(editor->editedObject(), nodeCopy);
    EXPECT_EQ(nodeCopy->nextSelected, enemyCopy);
    EXPECT_NE(nodeCopy->editorObjectUID, node->editorObjectUID);
    EXPECT_NE(enemyCopy->editorObjectUID, enemy->editorObjectUID);
    EXPECT_EQ(nodeCopy->homeList, level->cameraRailNodeList);
    std::unique_ptr<PropertyContainer> original = enemy->getProperties(), copied = enemyCopy->getProperties();
    std::function<void(QovBase*, QovBase*)> sameReferences = [&](QovBase* a, QovBase* b) {
        auto* pa = dynamic_cast<PropertyPointer*>(a);
        if (pa && !(pa->flags & Property::RESOURCE)) {
            EXPECT_EQ(pa->getValue(), static_cast<PropertyPointer*>(b)->getValue()) << testUtf8(pa->name);
        }
        for (BasicLink *x = a->firstChild, *y = b->firstChild; x && y; x = x->next, y = y->next)
            sameReferences(static_cast<QovBase*>(x), static_cast<QovBase*>(y));
    };
    sameReferences(original.get(), copied.get());

    // Ctrl+V on an object that may not be duplicated does nothing; the level still saves.
    editor->editObject(enemy);
    enemy->bUnduplicatable = true;
    pressCtrl(plat::DIK_V);
    EXPECT_EQ(enemy->next, enemyCopy);
    EXPECT_EQ(editor->editedObject(), enemy);
    EXPECT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);
}

TEST_F(LevelEditorScreenTest, TheRibbonAndTheDecorationAreBuiltByTheirOwnConstructActionsFromTheirArguments) {
    EditorLevel* level = water();
    ASSERT_TRUE(level);
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("water.lev")), theme.get());
    addPrototypePictures();
    auto* quad = dynamic_cast<Quad*>(texture(u"editor_icons")->skins[1].get());
    ASSERT_TRUE(quad);
    auto* terrain = static_cast<EditorTerrain*>(static_cast<QovBase*>(level->terrainList->firstChild));
    ASSERT_TRUE(terrain);
    // F1, the class's row unfolded, its construct row's arguments set as their rows would set
    // them, then Ctrl+X with the focus on the construct row and the pointer at (120, -40).
    auto construct = [&](const WString& cls, std::vector<QovBase*> objects, std::vector<int32_t> numbers) {
        int pass = script().currentPass() + 1;
        script().keyDown(pass + 1, plat::DIK_F1);
        script().keyUp(pass + 2, plat::DIK_F1);
        frames(4);
        auto* list = static_cast<EditorPropertyWidget*>(static_cast<QovBase*>(editor->guiHolder->firstChild));
        auto* row = static_cast<EditorPropertyWidgetGroup*>(panelRow(list, u"", cls));
        auto* prototype = static_cast<PropertyClass*>(row->property)->prototype;
        row->bExpanded = true;
        editor->relayoutPanel();
        EditorPropertyWidget* action = panelRow(list, cls, u"construct");
        size_t o = 0, n = 0;
        for (BasicLink* c = action->firstChild; c; c = c->next) {
            Property* argument = static_cast<EditorPropertyWidget*>(static_cast<QovBase*>(c))->property;
            if (auto* pointer = dynamic_cast<PropertyPointer*>(argument))
                pointer->setValue(objects.at(o++));
            else
                argument->fromString(formatString(u"%d", numbers.at(n++)));
        }
        EXPECT_EQ(o, objects.size());
        EXPECT_EQ(n, numbers.size());
        qov->pInputFocusManager->setFocus(action);
        pass = script().currentPass() + 1;
        script().mouseMove(pass, wx(120), wy(-40));
        frames(2);
        pressCtrl(plat::DIK_X);
        qov->pInputFocusManager->setFocus(nullptr);
        return prototype;
    };

    // The ribbon is laid on the quad: as long as the quad is wide, around the pointer.
    auto* ribbon = dynamic_cast<EditorBezierSkin*>(construct(u"EditorBezierSkin", {quad}, {}));
    ASSERT_TRUE(ribbon);
    EXPECT_EQ(ribbon->getParent(), level->bezierList);
    EXPECT_EQ(ribbon->pRefQuad, quad);
    ASSERT_EQ(ribbon->vertexCount(), 2);
    expectEditorV3(ribbon->position, 120, -40, 0);
    expectEditorV3(ribbon->vertexAt(0)->position, -quad->width / 2, 0, 0);
    expectEditorV3(ribbon->vertexAt(1)->position, quad->width / 2, 0, 0);

    // The decoration without a sprite or columns is left as it was (no end of the program); with
    // them it stands on the terrain with its columns of two rows and its flags.
    auto* bare = dynamic_cast<SceneryTerrainDeco*>(construct(u"SceneryTerrainDeco", {terrain, nullptr}, {0, 4}));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->pSkinRefQuad, nullptr);
    EXPECT_EQ(bare->pTerrain, nullptr);
    auto* deco = dynamic_cast<SceneryTerrainDeco*>(construct(u"SceneryTerrainDeco", {terrain, quad}, {8, 4}));
    ASSERT_TRUE(deco);
    EXPECT_TRUE(deco->getParent());
    EXPECT_EQ(deco->pTerrain, terrain);
    EXPECT_EQ(deco->pSkinRefQuad, quad);
    EXPECT_EQ(deco->skinSegmentsX, 8);
    EXPECT_EQ(deco->skinSegmentsY, 2);
    EXPECT_EQ(deco->skinFlags, 4);
    EXPECT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);
}

TEST_F(LevelEditorScreenTest, TheWheelOverATallClassListScrollsItToItsLastRowAndElsewhereZooms) {
    EditorLevel* level = water();
    ASSERT_TRUE(level);
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("water.lev")), theme.get());
    addPrototypePictures();
    int pass = script().currentPass() + 1;
    script().keyDown(pass + 1, plat::DIK_F1);
    script().keyUp(pass + 2, plat::DIK_F1);
    frames(4);
    auto* list = static_cast<EditorPropertyWidget*>(static_cast<QovBase*>(editor->guiHolder->firstChild));
    auto* last = static_cast<EditorPropertyWidget*>(static_cast<QovBase*>(list->lastChild));
    auto lastRowY = [last] {
        V3 at;
        last->local2world(&at, 0.0f, 0.0f, 0.0f);
        return at.y;
    };
    // The list runs past the bottom of the 480-pixel screen.
    ASSERT_LT(lastRowY(), -240.0f);
    const V3 camera = editor->editorCamera;

    // Notches towards the user over a row bring the last row above the three help lines and
    // the status line, and no further however often the wheel turns; the level's camera stays.
    pass = script().currentPass() + 1;
    script().mouseMove(pass, wx(290), wy(200));
    for (int i = 0; i < 40; ++i) script().mouseWheel(pass + 1 + i, -120);
    frames(43);
    EXPECT_GE(lastRowY(), -240.0f + 50.0f - 10.0f);
    EXPECT_LT(lastRowY(), -240.0f + 50.0f + 10.0f);
    expectEditorV3(editor->editorCamera, camera.x, camera.y, camera.z);

    // Away from the user: back to its home, not past it.
    pass = script().currentPass() + 1;
    for (int i = 0; i < 40; ++i) script().mouseWheel(pass + i, 120);
    frames(42);
    expectEditorV3(editor->panelPosition, editor->panelAnchor.x, editor->panelAnchor.y, 0);

    // Away from the panel the wheel zooms the level.
    pass = script().currentPass() + 1;
    script().mouseMove(pass, wx(-200), wy(0));
    script().mouseWheel(pass + 1, 120);
    frames(3);
    EXPECT_FLOAT_EQ(editor->editorCamera.z, camera.z * 0.5f);
    expectEditorV3(editor->panelPosition, editor->panelAnchor.x, editor->panelAnchor.y, 0);
}

namespace {

// Screens pushed are kept by their owners (the editor keeps its picker), not deleted.
class ScreenKeepingServices : public GameServices {
public:
    void pushScreen(Context* screen) override { pushed = screen; }
    Context* pushed = nullptr;
};

} // namespace

TEST_F(LevelEditorScreenTest, CtrlBChoosesTheSkinOrImageAndAPathEditRegrowsThePlantAlongIt) {
    ScreenKeepingServices services;
    GameServices* before = GameServices::installed();
    GameServices::install(&services);
    struct Reinstall {
        GameServices* previous;
        ~Reinstall() { GameServices::install(previous); }
    } reinstall{before};
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    addPrototypePictures();
    auto* path = new EditorBezierPath();
    path->addVertex(0.0f, 0.0f, 0.0f);
    path->addVertex(100.0f, 0.0f, 0.0f);
    level->bezierList->addChild(path);
    auto* plant = new EditorCavePlant();
    plant->pBezier = path;
    level->miscList->addChild(plant);
    auto* ribbon = new EditorBezierSkin();
    auto* bent = new SceneryBentQuad();
    auto* plain = new EditorObject();
    for (EditorObject* o : {static_cast<EditorObject*>(ribbon), static_cast<EditorObject*>(bent), plain})
        level->miscList->addChild(o);
    for (QovBase* o : {static_cast<QovBase*>(path), static_cast<QovBase*>(plant), static_cast<QovBase*>(ribbon),
                       static_cast<QovBase*>(bent), static_cast<QovBase*>(plain)})
        settleAsRead(o);

    // Ctrl+B: the picker over the skin, over the reference image of a plant or a ribbon, and
    // none for an object whose skin is made from its properties.
    const struct {
        EditorObject* object;
        const char16_t* slot;
    } rows[] = {{plain, u"pSkin"}, {plant, u"pRefQuad"}, {ribbon, u"pRefQuad"}, {bent, nullptr}};
    for (const auto& row : rows) {
        editor->picker->owner = nullptr;
        editor->editObject(row.object);
        pressCtrl(plat::DIK_B);
        if (!row.slot) {
            EXPECT_EQ(editor->picker->owner, nullptr);
            continue;
        }
        EXPECT_EQ(editor->picker->owner, row.object);
        EXPECT_EQ(services.pushed, editor->picker);
        ASSERT_TRUE(editor->picker->field);
        EXPECT_EQ(editor->picker->field->name, row.slot);
    }

    // A vertex added to the path (A at the pointer) grows the plant along the longer path.
    const V3 grown = plant->head.position;
    editor->editObject(path);
    const int pass = script().currentPass() + 1;
    script().mouseMove(pass, wx(150), wy(80));
    script().keyDown(pass + 1, plat::DIK_A);
    script().keyUp(pass + 2, plat::DIK_A);
    frames(4);
    ASSERT_EQ(path->vertexCount(), 3);
    EXPECT_GT(std::hypot(plant->head.position.x - grown.x, plant->head.position.y - grown.y), 10.0f);
}

namespace {

// The first row of the panel (depth first) that shows the property of that name.
template <class Row> Row* panelRow(QovBase* root, const WString& name) {
    for (BasicLink* c = root->firstChild; c; c = c->next) {
        auto* row = dynamic_cast<Row*>(static_cast<QovBase*>(c));
        if (row && row->property && row->property->name == name) return row;
        if (Row* found = panelRow<Row>(static_cast<QovBase*>(c), name)) return found;
    }
    return nullptr;
}

// The action descriptor of that name among the panel's descriptors.
PropertyRPCBase* panelAction(QovBase* holder, const WString& name) {
    for (BasicLink* c = holder->firstChild; c; c = c->next) {
        auto* action = dynamic_cast<PropertyRPCBase*>(static_cast<QovBase*>(c));
        if (action && action->name == name) return action;
        if (PropertyRPCBase* found = panelAction(static_cast<QovBase*>(c), name)) return found;
    }
    return nullptr;
}

} // namespace

TEST_F(LevelEditorScreenTest, ATriggerTakesTheRailDistanceAndLinksAndUnlinksWhatIsUnderThePointer) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel(); // the rail from (0, 0) to (800, 0)
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    auto* trigger = new EditorSpawnTrigger();
    trigger->setPosition(100.0f, 60.0f, 0.0f);
    level->triggerList->addChild(trigger);
    auto* a = new EditorEnemyChick();
    auto* b = new EditorEnemyChick();
    auto* formation = new EditorEnemyFormation();
    a->setPosition(-150.0f, 100.0f, 0.0f);
    b->setPosition(150.0f, 150.0f, 0.0f); // clear of the panel on the right
    formation->setPosition(-150.0f, -100.0f, 0.0f);
    for (EditorObject* o : {static_cast<EditorObject*>(a), static_cast<EditorObject*>(b), static_cast<EditorObject*>(formation)})
        level->miscList->addChild(o);
    for (QovBase* o : {static_cast<QovBase*>(trigger), static_cast<QovBase*>(a), static_cast<QovBase*>(b),
                       static_cast<QovBase*>(formation)})
        settleAsRead(o);

    // Picked and moved a unit right with the arrow key: the nearest rail point is under it.
    int pass = script().currentPass() + 1;
    scriptClick(pass, 100, 60);
    script().keyDown(pass + 4, plat::DIK_RIGHT);
    script().keyUp(pass + 5, plat::DIK_RIGHT);
    frames(8);
    ASSERT_EQ(editor->editedObject(), trigger);
    EXPECT_FLOAT_EQ(trigger->railActivationLength, 101.0f);
    // A: the rail distance nearest to the pointer.
    pass = script().currentPass() + 1;
    script().mouseMove(pass, wx(330), wy(-90));
    script().keyDown(pass + 1, plat::DIK_A);
    script().keyUp(pass + 2, plat::DIK_A);
    frames(4);
    EXPECT_FLOAT_EQ(trigger->railActivationLength, 330.0f);

    // Ctrl+L over a, over b, over a again: a in slot 0, b in slot 1, then a unlinked and b
    // moved down into slot 0. The pointer over a makes a the hovered object.
    auto linkOver = [&](EditorObject* o) {
        script().mouseMove(script().currentPass() + 1, wx(o->position.x), wy(o->position.y));
        frames(2);
        EXPECT_EQ(qov->pInputFocusManager->getHover(), o);
        pressCtrl(plat::DIK_L);
    };
    linkOver(a);
    EXPECT_EQ(trigger->pSpawned[0], a);
    linkOver(b);
    EXPECT_EQ(trigger->pSpawned[1], b);
    linkOver(a);
    EXPECT_EQ(trigger->pSpawned[0], b);
    EXPECT_EQ(trigger->pSpawned[1], nullptr);
    EXPECT_EQ(editor->editedObject(), trigger);

    // Ctrl+G on an open reference row takes the hovered object; one of another class is not
    // taken (the trigger accepts level objects that spawn, a formation's member slot enemies).
    EditorPropertyWidgetPointer* slot3 = panelRow<EditorPropertyWidgetPointer>(editor->guiHolder, u"pSpawned3");
    ASSERT_TRUE(slot3);
    slot3->open();
    script().mouseMove(script().currentPass() + 1, wx(-150), wy(100));
    frames(2);
    pressCtrl(plat::DIK_G);
    EXPECT_EQ(trigger->pSpawned[3], a);

    // A formation toggles its members alike.
    pass = script().currentPass() + 1;
    scriptClick(pass, -150, -100);
    frames(5);
    ASSERT_EQ(editor->editedObject(), formation);
    linkOver(b);
    linkOver(a);
    EXPECT_EQ(formation->pMember[0], b);
    EXPECT_EQ(formation->pMember[1], a);
    linkOver(b);
    EXPECT_EQ(formation->pMember[0], a);
    EXPECT_EQ(formation->pMember[1], nullptr);
    // A trigger cannot be a member, nor the formation itself: nothing changes.
    linkOver(trigger);
    linkOver(formation);
    EXPECT_EQ(formation->pMember[1], nullptr);
}

TEST_F(LevelEditorScreenTest, TheActionsResizeTheTerrainMakeTheDefaultSceneAndShowTheClassList) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    addPrototypePictures();

    // The level's "createDefaultObjects": a terrain, three decorations on it and a logo in the
    // front layer, three rail nodes a screen apart at the top of the screen.
    editor->editObject(level);
    PropertyRPCBase* defaults = panelAction(editor->propertyHolder, u"createDefaultObjects");
    ASSERT_TRUE(defaults);
    defaults->getRPC()->execute();
    ASSERT_EQ(level->terrainList->countChildren(), 1);
    auto* terrain = static_cast<EditorTerrain*>(static_cast<QovBase*>(level->terrainList->firstChild));
    EXPECT_EQ(terrain->segments, 256);
    EXPECT_EQ(level->layers[EditorLevel::LAYER_FRONT]->countChildren(), 4);
    EXPECT_NE(dynamic_cast<SceneryTerrainDecoWave*>(static_cast<QovBase*>(level->layers[EditorLevel::LAYER_FRONT]->firstChild)), nullptr);
    ASSERT_EQ(level->cameraRailNodeList->countChildren(), 5);
    std::vector<EditorCameraRailNode*> nodes;
    for (BasicLink* c = level->cameraRailNodeList->firstChild; c; c = c->next)
        nodes.push_back(static_cast<EditorCameraRailNode*>(static_cast<QovBase*>(c)));
    for (int i = 0; i < 3; ++i) {
        expectEditorV3(nodes[size_t(2 + i)]->position, float(800 * i - 400), 240.0f, 0.0f);
        EXPECT_EQ(nodes[size_t(2 + i)]->nodeType, i == 0 ? 0 : 2);
    }
    ASSERT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);

    // The terrain's "resizeTerrain" with its two numbers: 300 vertices 16 apart keep the first
    // 256, a count below 2 or a width below 1 changes nothing, 10 vertices keep the first 10.
    editor->editObject(terrain);
    PropertyRPCBase* resize = panelAction(editor->propertyHolder, u"resizeTerrain");
    ASSERT_TRUE(resize);
    ASSERT_EQ(resize->countChildren(), 2);
    auto* count = static_cast<PropertyInt*>(static_cast<QovBase*>(resize->firstChild));
    auto* width = static_cast<PropertyInt*>(static_cast<QovBase*>(resize->lastChild));
    const struct {
        int32_t count, width, segments, segmentWidth;
    } resizes[] = {{300, 16, 300, 16}, {1, 16, 300, 16}, {40, 0, 300, 16}, {10, 20, 10, 20}};
    for (const auto& r : resizes) {
        count->fromString(formatString(u"%d", r.count));
        width->fromString(formatString(u"%d", r.width));
        resize->getRPC()->execute();
        EXPECT_EQ(terrain->segments, r.segments) << r.count;
        EXPECT_EQ(terrain->segmentWidth, r.segmentWidth) << r.count;
        EXPECT_FLOAT_EQ(terrain->totalWidth, float((r.segments - 1) * r.segmentWidth));
    }
    EXPECT_FLOAT_EQ(terrain->heights[0][9], 400.0f + 300.0f * std::cos(6.2831854820251465f * 9.0f / 255.0f));

    // The editor's "showClassConstructors": the class list, where the panel was.
    editor->editObject(editor);
    editor->panelPosition.y -= 40.0f;
    PropertyRPCBase* classes = panelAction(editor->propertyHolder, u"showClassConstructors");
    ASSERT_TRUE(classes);
    classes->getRPC()->execute();
    frames(1);
    ASSERT_TRUE(editor->propertyHolder->firstChild);
    EXPECT_EQ(static_cast<Property*>(static_cast<QovBase*>(editor->propertyHolder->firstChild))->name, u"CLASSES");
    EXPECT_FLOAT_EQ(editor->panelPosition.y, editor->panelAnchor.y - 40.0f);
}

TEST_F(LevelEditorScreenTest, AScaleOfZeroOrNotANumberTypedForATerrainIsTakenBackAndTheEditorGoesOn) {
    EditorLevel* level = water();
    ASSERT_TRUE(level);
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("water.lev")), theme.get());
    auto* terrain = static_cast<EditorTerrain*>(static_cast<QovBase*>(level->terrainList->firstChild));
    auto* chick = new EditorEnemyChick();
    level->miscList->addChild(chick);
    settleAsRead(chick);
    const struct {
        EditorObject* object;
        const char16_t* typed;
        const char16_t* said; // null: taken
    } cases[] = {
        {terrain, u"0", u"A scale of 0 is refused"},
        {terrain, u"1e-45", u"A scale too near 0 is refused"},
        {terrain, u"1e39", u"\"1e39\" is refused: scale "}, // beyond a float: the row's text is refused
        {chick, u"-1e39", u"\"-1e39\" is refused: scale "},
        {chick, u"nan", u"A scale that is not a finite number is refused"}, // not parsed: set as it is
        {chick, u"0", nullptr},
        // Mirrored, a terrain's decorations would look for their segments at its far end.
        {terrain, u"-2", u"A negative scale is refused"},
        {chick, u"-2", nullptr},
    };
    for (const auto& c : cases)
        for (const char16_t* axis : {u"x", u"y", u"z"}) {
            SCOPED_TRACE(testUtf8(WString(c.typed) + u" " + axis));
            c.object->setScale(1.0f, 1.0f, 1.0f);
            c.object->updateVisuals();
            editor->editObject(c.object);
            frames(1);
            EditorPropertyWidgetText* row = nullptr;
            std::function<void(QovBase*, bool)> find = [&](QovBase* o, bool inScale) {
                for (BasicLink* child = o->firstChild; child; child = child->next) {
                    auto* widget = dynamic_cast<EditorPropertyWidget*>(static_cast<QovBase*>(child));
                    const bool scale = inScale || (widget && widget->property && widget->property->name == u"scale");
                    auto* text = dynamic_cast<EditorPropertyWidgetText*>(widget);
                    if (inScale && text && text->property->name == axis) row = text;
                    find(static_cast<QovBase*>(child), scale);
                }
            };
            find(editor->guiHolder, false);
            ASSERT_TRUE(row);
            editor->statusLine.clear();
            if (WString(c.typed) == u"nan") {
                // The panel's parser takes no "nan"; a row that set one would be refused alike.
                (axis[0] == u'x' ? c.object->scale.x : axis[0] == u'y' ? c.object->scale.y : c.object->scale.z) =
                    std::numeric_limits<float>::quiet_NaN();
                row->announceChange();
            } else {
                row->open();
                row->typed = c.typed;
                row->close();
            }
            frames(1);
            if (c.said) {
                expectEditorV3(c.object->scale, 1.0f, 1.0f, 1.0f);
                EXPECT_EQ(editor->statusLine.rfind(c.said, 0), 0u) << testUtf8(editor->statusLine);
                EXPECT_NE(editor->statusLine.find(ContextEditor::objectName(c.object)), WString::npos);
            } else {
                EXPECT_TRUE(editor->statusLine.empty()) << testUtf8(editor->statusLine);
            }
            editor->editObject(nullptr);
        }
    chick->setScale(1.0f, 1.0f, 1.0f);
    // A scale that is not 0 is taken.
    terrain->scale.x = 2.0f;
    terrain->notifyEdited();
    EXPECT_TRUE(terrain->hasInvertibleTransform());
    ASSERT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);
}

// A slow frame takes in the pointer's move to a press and on from a release with them: a drag
// and a pan go only as far as the pointer went while the button was held.
TEST_F(LevelEditorScreenTest, ADragOrAPanInASlowFrameGoesOnlyAsFarAsThePointerWentWithTheButtonHeld) {
    EditorLevel* level = editNewLevel();
    auto* chick = placed<EditorEnemyChick>(level->miscList, 100.0f, -100.0f);
    script().mouseMove(script().currentPass() + 1, wx(-200), wy(-100));
    frames(2);
    // One frame: to the chick, the press, 10 on; the next: 20 on, the release, far on.
    int pass = script().currentPass() + 1;
    script().mouseMove(pass, wx(100), wy(-100));
    script().mouseButtonDown(pass, wx(100), wy(-100), 0);
    script().mouseMove(pass, wx(110), wy(-100));
    script().mouseMove(pass + 1, wx(130), wy(-100));
    script().mouseButtonUp(pass + 1, wx(130), wy(-100), 0);
    script().mouseMove(pass + 1, wx(300), wy(-100));
    frames(3);
    ASSERT_EQ(editor->editedObject(), chick);
    expectEditorV3(chick->position, 130, -100, 0);

    // The middle button alike: a pan of 100 pixels to the left moves the view 100 units right
    // (a unit a pixel at the first zoom).
    editor->editObject(nullptr);
    script().mouseMove(script().currentPass() + 1, wx(0), wy(0));
    frames(2);
    const V3 before = editor->editorCamera;
    pass = script().currentPass() + 1;
    script().mouseMove(pass, wx(300), wy(0));
    script().mouseButtonDown(pass, wx(300), wy(0), 2);
    script().mouseMove(pass, wx(250), wy(0));
    script().mouseMove(pass + 1, wx(200), wy(0));
    script().mouseButtonUp(pass + 1, wx(200), wy(0), 2);
    script().mouseMove(pass + 1, wx(0), wy(0));
    frames(3);
    expectEditorV3(editor->editorCamera, before.x + 100.0f, before.y, before.z);
}

// Ctrl+F and a drag with S held mirror objects as a typed scale would: a terrain or its
// decoration may not be mirrored (the save would refuse the level), so the editor refuses it at
// once with the panel's words; any other object is mirrored.
TEST_F(LevelEditorScreenTest, AMirroringKeyOrScaleDragIsRefusedForATerrainAndItsDecorationsOnly) {
    EditorLevel* level = editNewLevel();
    // S held from inside the band onto the terrain's origin: the scale would cross 0 and turn
    // negative.
    EditorTerrain* flat = flatTerrain(level);
    // The terrain's origin exactly where the drag ends.
    script().mouseMove(script().currentPass() + 1, wx(0), wy(-100));
    frames(2);
    flat->setPosition(editor->level->mouse.x, editor->level->mouse.y, 0.0f);
    flat->updateVisuals();
    script().mouseMove(script().currentPass() + 1, wx(-100), wy(50));
    frames(2);
    int pass = script().currentPass() + 1;
    script().mouseButtonDown(pass, wx(-100), wy(50), 0);
    script().keyDown(pass + 1, plat::DIK_S);
    for (int i = 1; i <= 4; ++i) script().mouseMove(pass + 1 + i, wx(-100 + 25 * i), wy(50 - 37.5f * i));
    script().mouseButtonUp(pass + 6, wx(0), wy(-100), 0);
    script().keyUp(pass + 7, plat::DIK_S);
    frames(9);
    ASSERT_EQ(editor->editedObject(), flat);
    EXPECT_GT(flat->scale.x, 0.0f);
    EXPECT_GT(flat->scale.y, 0.0f);
    EXPECT_EQ(editor->statusLine.rfind(u"A negative scale is refused", 0), 0u) << testUtf8(editor->statusLine);
    EXPECT_TRUE(flat->hasInvertibleTransform());

    // Ctrl+F.
    level->createDefaultObjects();
    auto* terrain = static_cast<EditorTerrain*>(static_cast<QovBase*>(level->terrainList->lastChild));
    SceneryTerrainDeco* deco = nullptr;
    for (BasicLink* c = level->layers[EditorLevel::LAYER_FRONT]->firstChild; c && !deco; c = c->next)
        deco = dynamic_cast<SceneryTerrainDeco*>(static_cast<QovBase*>(c));
    ASSERT_TRUE(terrain && terrain != flat && deco);
    auto* plain = placed<A99Object>(level->miscList, -150.0f, -150.0f);
    const struct {
        EditorObject* object;
        bool mirrored;
    } cases[] = {{terrain, false}, {deco, false}, {plain, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(ContextEditor::objectName(c.object)));
        editor->editObject(c.object);
        frames(1);
        editor->statusLine.clear();
        pressCtrl(plat::DIK_F);
        if (c.mirrored) {
            expectEditorV3(c.object->scale, -1.0f, 1.0f, 1.0f);
            EXPECT_TRUE(editor->statusLine.empty()) << testUtf8(editor->statusLine);
        } else {
            expectEditorV3(c.object->scale, 1.0f, 1.0f, 1.0f);
            EXPECT_EQ(editor->statusLine,
                      u"A negative scale is refused: " + ContextEditor::objectName(c.object) + u" cannot take it.");
        }
    }
    EXPECT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);
}

// Text a typed-value row cannot take (no number where one is wanted, a number beyond what the
// member holds) is refused with the reason on the status line; the value stays as it was and
// the row, closed again, shows it.
TEST_F(LevelEditorScreenTest, TextARowCannotTakeIsRefusedWithTheReasonAndTheRowShowsItsValueAgain) {
    EditorLevel* level = water();
    ASSERT_TRUE(level);
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("water.lev")), theme.get());
    auto* chick = new EditorEnemyChick();
    level->miscList->addChild(chick);
    settleAsRead(chick);
    chick->autofire_burstCount = 3;
    chick->autofire_minFireSeparation = 0.5;
    chick->color = 0xFF102030u;
    const WString name = ContextEditor::objectName(chick);
    // What each row takes is its property's declared range, in the level reader's words.
    const WString number = u" of " + name + u" takes a number from -1000000 to 1000000.";
    const WString scale = u" of " + name + u" takes a number from -100 to 100.";
    const WString whole = u" of " + name + u" takes a whole number from -2147483648 to 2147483647.";
    const struct {
        const char16_t* group; // null: the only row of its name
        const char16_t* row;
        const char16_t* typed;
        WString said; // empty: taken
        const char16_t* shown;
    } cases[] = {
        {u"scale", u"x", u"abc", u"\"abc\" is refused: scale x" + scale, u"1.0"},
        {u"scale", u"y", u"1e39", u"\"1e39\" is refused: scale y" + scale, u"1.0"},
        {u"scale", u"y", u"3.4e38", u"\"3.4e38\" is refused: scale y" + scale, u"1.0"}, // a float, outside its range
        {u"scale", u"z", u"-100.5", u"\"-100.5\" is refused: scale z" + scale, u"1.0"},
        {nullptr, u"collisionSensitivity", u"-1", u"\"-1\" is refused: collisionSensitivity of " + name +
                                                   u" takes a number from 0 to 100.", u"1.0"},
        {u"position", u"x", u"2e6", u"\"2e6\" is refused: position x" + number, u"0.0"},
        {nullptr, u"autofire_minFireSeparation", u"-1e39", u"\"-1e39\" is refused: autofire_minFireSeparation" + number, u"0.5"},
        {nullptr, u"autofire_burstCount", u"many", u"\"many\" is refused: autofire_burstCount" + whole, u"3"},
        {nullptr, u"autofire_burstCount", u"\x0008", u"\"\" is refused: autofire_burstCount" + whole, u"3"},
        // The empty text committed (Enter on an empty box) is refused like any other.
        {nullptr, u"autofire_burstCount", u"", u"\"\" is refused: autofire_burstCount" + whole, u"3"},
        {u"scale", u"x", u"", u"\"\" is refused: scale x" + scale, u"1.0"},
        {nullptr, u"color", u"", u"\"\" is refused: color of " + name + u" takes a hexadecimal number.", u"ff102030"},
        // Beyond a 32-bit integer (before, it wrapped: 99999999999 became 1215752191).
        {nullptr, u"autofire_burstCount", u"99999999999", u"\"99999999999\" is refused: autofire_burstCount" + whole, u"3"},
        {nullptr, u"autofire_burstCount", u"-2147483649", u"\"-2147483649\" is refused: autofire_burstCount" + whole, u"3"},
        {nullptr, u"color", u"red", u"\"red\" is refused: color of " + name + u" takes a hexadecimal number.", u"ff102030"},
        {nullptr, u"color", u"-1", u"\"-1\" is refused: color of " + name + u" takes a hexadecimal number.",
         u"ff102030"},
        // Only a whole text is a number: none of these is taken in part.
        {nullptr, u"autofire_burstCount", u"12abc", u"\"12abc\" is refused: autofire_burstCount" + whole, u"3"},
        {nullptr, u"autofire_burstCount", u"1e39", u"\"1e39\" is refused: autofire_burstCount" + whole, u"3"},
        {nullptr, u"autofire_burstCount", u"3.5e38", u"\"3.5e38\" is refused: autofire_burstCount" + whole, u"3"},
        {nullptr, u"autofire_burstCount", u"0x10", u"\"0x10\" is refused: autofire_burstCount" + whole, u"3"},
        {nullptr, u"autofire_burstCount", u"1,5", u"\"1,5\" is refused: autofire_burstCount" + whole, u"3"},
        {u"position", u"x", u"0x10", u"\"0x10\" is refused: position x" + number, u"0.0"},
        {u"position", u"x", u"12abc", u"\"12abc\" is refused: position x" + number, u"0.0"},
        {u"position", u"x", u"nan", u"\"nan\" is refused: position x" + number, u"0.0"},
        {u"position", u"x", u"-", u"\"-\" is refused: position x" + number, u"0.0"},
        {nullptr, u"autofire_burstCount", u"7", WString(), u"7"},
        {u"scale", u"x", u"2.5", WString(), u"2.5"},
    };
    editor->editObject(chick);
    frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testUtf8(c.typed));
        EditorPropertyWidgetText* row = nullptr;
        std::function<void(QovBase*, const Property*)> find = [&](QovBase* o, const Property* group) {
            for (BasicLink* child = o->firstChild; child; child = child->next) {
                auto* widget = dynamic_cast<EditorPropertyWidget*>(static_cast<QovBase*>(child));
                auto* text = dynamic_cast<EditorPropertyWidgetText*>(widget);
                if (text && text->property->name == c.row && (!c.group || (group && group->name == c.group))) row = text;
                const bool isGroup = widget && widget->property && widget->property->getRuntimeClass() == &PropertyContainer::classRecord;
                find(static_cast<QovBase*>(child), isGroup ? widget->property : group);
            }
        };
        find(editor->guiHolder, nullptr);
        ASSERT_TRUE(row);
        // The status line keeps the case before's refusal: a value taken clears it.
        row->open();
        row->typed = c.typed;
        row->close();
        frames(1);
        row = nullptr;
        find(editor->guiHolder, nullptr);
        ASSERT_TRUE(row);
        EXPECT_EQ(testUtf8(editor->statusLine), testUtf8(c.said));
        EXPECT_EQ(testUtf8(row->valueText()), testUtf8(c.shown));
        EXPECT_EQ(row->rowHeight, EditorPropertyWidget::kLineHeight);
    }
    // An empty box left for elsewhere (the focus gone) keeps the value and says nothing.
    auto* count = panelRow<EditorPropertyWidgetText>(editor->guiHolder, u"autofire_burstCount");
    ASSERT_TRUE(count);
    count->open();
    qov->pInputFocusManager->setFocus(nullptr);
    frames(1);
    EXPECT_FALSE(count->bEditing);
    EXPECT_EQ(editor->statusLine.find(u"refused"), WString::npos) << testUtf8(editor->statusLine);
    EXPECT_EQ(chick->autofire_burstCount, 7);
    EXPECT_EQ(chick->autofire_minFireSeparation, 0.5);
    EXPECT_EQ(chick->color, 0xFF102030u);
    expectEditorV3(chick->scale, 2.5f, 1.0f, 1.0f);
}

// A row whose value no level file keeps only shows it: the objectUID row took a typed value and
// showed it, and the save dropped it. The check goes through the panel of every class a level
// may hold: each row a value can be typed into changes what the level file holds of its object,
// and each read-only text row shows a value the file never holds (or one of the editor's marks).
TEST_F(LevelEditorScreenTest, EveryRowAValueIsTypedIntoIsKeptByTheLevelFileAndNoOtherTakesOne) {
    EditorLevel* level = editNewLevel();
    addPrototypePictures();
    frames(1);
    auto* chick = placed<EditorEnemyChick>(level->miscList, 0.0f, 0.0f);
    editor->editObject(chick);
    for (const char16_t* name : {u"objectUID", u"stateLeft", u"stateGoto"}) {
        SCOPED_TRACE(testUtf8(name));
        auto* row = panelRow<EditorPropertyWidgetText>(editor->guiHolder, name);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->isReadOnly());
        const WString shown = row->valueText();
        row->open();
        EXPECT_FALSE(row->bEditing);
        row->typed = u"77";
        row->close();
        EXPECT_EQ(row->valueText(), shown);
    }
    EXPECT_EQ(chick->objectUID, -1);
    auto* timeInState = panelRow<EditorPropertyWidgetText>(editor->guiHolder, u"timeInState");
    ASSERT_TRUE(timeInState);
    EXPECT_FALSE(timeInState->isReadOnly());
    // What the level file holds of the object: its descriptors as a level snapshot writes them.
    auto fileBytesOf = [](Property* root) {
        Packet packet(Packet::FLAG_PERSISTENT);
        root->netSerializeProperty(&packet);
        return std::vector<uint8_t>(packet.data(), packet.data() + packet.size());
    };
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    registry->buildClassArray();
    int32_t typed = 0;
    for (const RuntimeClass* cls : registry->classArray) {
        if (!cls->factory || !cls->isDerivedFrom(&EditorObject::classRecord) || !isLevelFileClass(cls)) continue;
        SCOPED_TRACE(testUtf8(cls->name));
        QovBase* object = createObjectOfClass(cls, &QovBase::classRecord);
        ASSERT_TRUE(object);
        editor->editObject(object);
        auto* root = static_cast<Property*>(static_cast<QovBase*>(editor->propertyHolder->lastChild));
        std::function<void(QovBase*)> visit = [&](QovBase* widget) {
            for (BasicLink* c = widget->firstChild; c; c = c->next) {
                auto* child = static_cast<QovBase*>(c);
                // An action's or a class entry's arguments are filled in for the call alone.
                if (dynamic_cast<EditorPropertyWidgetAction*>(child) || dynamic_cast<EditorPropertyWidgetClass*>(child))
                    continue;
                visit(child);
                auto* row = dynamic_cast<EditorPropertyWidgetText*>(child);
                if (!row || dynamic_cast<EditorPropertyWidgetPointer*>(row)) continue;
                SCOPED_TRACE(testUtf8(row->property->name));
                const WString old = row->property->toString();
                const std::vector<uint8_t> before = fileBytesOf(root);
                WString value = row->takesNumbers() ? WString(u"0.5") : old + u"x";
                if (row->property->takesWholeNumbers() || row->property->getRuntimeClass() == &PropertyDWORD::classRecord ||
                    row->property->getRuntimeClass() == &PropertyUColor::classRecord)
                    value = u"1";
                if (value == old) value = u"2";
                if (row->isReadOnly()) {
                    if (row->property->flags & Property::EDITOR_MARK) continue;
                    ASSERT_TRUE(row->property->fromString(value));
                    EXPECT_EQ(fileBytesOf(root), before) << "a read-only row whose value the file holds";
                } else {
                    ASSERT_TRUE(row->property->fromString(value));
                    EXPECT_NE(fileBytesOf(root), before) << "a row takes a value that the file drops";
                    ++typed;
                }
                row->property->fromString(old);
            }
        };
        visit(editor->guiHolder);
        editor->editObject(nullptr);
        delete object;
    }
    EXPECT_GT(typed, 0);
}

TEST_F(LevelEditorScreenTest, ATerrainIsPaintedWithItsKeysAndSmoothedOverAWideningStretch) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    EditorTerrain* terrain = flatTerrain(level);
    editor->editObject(terrain);
    // One frame's stroke of the pointer from `from` to `to` with `keys` held.
    auto stroke = [&](V3 from, V3 to, std::vector<int> keys) {
        const int pass = script().currentPass() + 1;
        script().mouseMove(pass, wx(from.x), wy(from.y));
        for (int key : keys) script().keyDown(pass + 1, key);
        script().mouseMove(pass + 2, wx(to.x), wy(to.y));
        for (int key : keys) script().keyUp(pass + 3, key);
        frames(5);
    };
    auto press = [&](std::vector<int> keys) {
        const int pass = script().currentPass() + 1;
        for (size_t i = 0; i < keys.size(); ++i) script().keyDown(pass + int(i), keys[i]);
        for (size_t i = 0; i < keys.size(); ++i) script().keyUp(pass + int(keys.size() + i), keys[keys.size() - 1 - i]);
        frames(int(2 * keys.size()) + 1);
    };

    // A from local (-40, 150) to (0, 190): the tops of vertices 8 to 10 along the stroke.
    stroke(V3(-40.0f, 50.0f, 0.0f), V3(0.0f, 90.0f, 0.0f), {plat::DIK_A});
    const float painted[] = {150.0f, 170.0f, 190.0f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(terrain->heights[0][8 + i], painted[i], 0.01f) << 8 + i;
    EXPECT_FLOAT_EQ(terrain->heights[0][7], 256.0f);
    EXPECT_EQ(terrain->markFirst[0], 8);
    EXPECT_EQ(terrain->markLast[0], 10);
    EXPECT_EQ(terrain->markLast[1], -1);

    // S: the marked tops become their neighbours' mean, left to right in place; a second S
    // also smooths vertices 7 and 11, not 6 and 12; the bottoms are never touched.
    press({plat::DIK_S});
    const float once[] = {213.0f, 201.5f, 228.75f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(terrain->heights[0][8 + i], once[i], 0.01f) << 8 + i;
    press({plat::DIK_S});
    EXPECT_NEAR(terrain->heights[0][7], 234.5f, 0.01f);
    EXPECT_NEAR(terrain->heights[0][8], 218.0f, 0.01f);
    EXPECT_LT(terrain->heights[0][11], 256.0f);
    EXPECT_FLOAT_EQ(terrain->heights[0][6], 256.0f);
    EXPECT_FLOAT_EQ(terrain->heights[0][12], 256.0f);
    for (int i = 0; i < 21; ++i) EXPECT_FLOAT_EQ(terrain->heights[1][i], 0.0f) << i;

    // Z within one vertex: that vertex's bottom is the height under the pointer. D only marks.
    stroke(V3(100.0f, -90.0f, 0.0f), V3(101.0f, -90.0f, 0.0f), {plat::DIK_Z});
    EXPECT_NEAR(terrain->heights[1][15], 10.0f, 0.01f);
    EXPECT_EQ(terrain->markFirst[1], 15);
    stroke(V3(-100.0f, 300.0f, 0.0f), V3(-60.0f, 300.0f, 0.0f), {plat::DIK_D});
    EXPECT_FLOAT_EQ(terrain->heights[0][5], 256.0f);
    EXPECT_EQ(terrain->markFirst[0], 5);
    EXPECT_EQ(terrain->markFirst[1], 5);
    EXPECT_EQ(terrain->markLast[1], 15);

    // Left Shift+D forgets the marks: S then changes nothing.
    press({plat::DIK_LSHIFT, plat::DIK_D});
    EXPECT_EQ(terrain->markLast[0], -1);
    press({plat::DIK_S});
    EXPECT_NEAR(terrain->heights[1][15], 10.0f, 0.01f);
    // Ctrl+Shift+S smooths the whole terrain; Ctrl+S saves and smooths nothing.
    press({plat::DIK_LCONTROL, plat::DIK_S});
    EXPECT_NEAR(terrain->heights[1][15], 10.0f, 0.01f);
    // In place: vertex 14 takes 5 from its neighbours 0 and 10, vertex 15 then (5 + 0) / 2.
    press({plat::DIK_LCONTROL, plat::DIK_LSHIFT, plat::DIK_S});
    const float whole[] = {5.0f, 2.5f, 1.25f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(terrain->heights[1][14 + i], whole[i], 0.01f) << 14 + i;

    // Picking another object and the terrain again starts without marks.
    terrain->paintStroke(V3(0.0f, 0.0f, 0.0f), V3(40.0f, 0.0f, 0.0f), false, false, true);
    editor->editObject(level);
    editor->editObject(terrain);
    EXPECT_EQ(terrain->markFirst[0], 999999);
    EXPECT_EQ(terrain->markLast[1], -1);
}

// The edited terrain carries the vertex symbol on every vertex of both edges, red where marked
// and white elsewhere, also with the view far from the level's origin: what is on screen is
// judged by the level's camera (the editor's own camera stays on the panel, and judged by it
// the symbols were left out). Another terrain shows none.
TEST_F(LevelEditorScreenTest, TheEditedTerrainsVerticesCarryTheVertexSymbolWhereverTheViewLies) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    Texture* icons = texture(u"editor_icons");
    add(icons->skins[0].get(), u"editor_symbols:2");
    EditorTerrain* terrain = flatTerrain(level);
    terrain->setPosition(3000.0f, -100.0f, 0.0f);
    EditorTerrain* other = flatTerrain(level);
    other->setPosition(3000.0f, -400.0f, 0.0f);
    editor->editObject(terrain);
    editor->setEditorCamera(3000.0f, 0.0f, editor->editorCamera.z);
    frames(1);
    terrain->markFirst[0] = 8;
    terrain->markLast[0] = 10;
    plat::GraphicsRecorder::get().commands.clear();
    Context* below = screen;
    screen = editor;
    draw();
    screen = below;
    // The symbols drawn: the world position of each (its transform's translation) and its
    // colour (the texture factor it is drawn with).
    std::map<std::pair<int, int>, uint32_t> symbols;
    const float* world = nullptr;
    uint32_t factor = 0;
    for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands) {
        if (c.kind == plat::GfxCommand::Kind::SetTransform && c.a == plat::D3DTS_WORLD) world = c.matrix;
        if (c.kind == plat::GfxCommand::Kind::SetRenderState && c.a == plat::D3DRS_TEXTUREFACTOR) factor = c.b;
        if (c.kind == plat::GfxCommand::Kind::DrawPrimitive && c.handle == textureHandle(icons) && world)
            symbols[{int(std::lround(world[12])), int(std::lround(world[13]))}] = factor;
    }
    for (int i = 0; i < 21; ++i) {
        const int x = 3000 + (i - 10) * 20;
        const auto top = symbols.find({x, 156});
        ASSERT_NE(top, symbols.end()) << "top " << i;
        EXPECT_EQ(top->second, i >= 8 && i <= 10 ? 0xFFFF0000u : 0xFFFFFFFFu) << "top " << i;
        const auto bottom = symbols.find({x, -100});
        ASSERT_NE(bottom, symbols.end()) << "bottom " << i;
        EXPECT_EQ(bottom->second, 0xFFFFFFFFu) << "bottom " << i;
    }
    EXPECT_EQ(symbols.count({3000, -144}), 0u) << "the terrain not edited shows no symbols";
}

TEST_F(LevelEditorScreenTest, TReachesTheCircleAndTheZoneToThePointerAndCtrlNGivesAnEnemyItsMoves) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    addPrototypePictures();
    auto* circle = new EditorCollisionCircle();
    auto* zone = new EditorZone();
    circle->setPosition(-100.0f, 100.0f, 0.0f);
    zone->setPosition(100.0f, -100.0f, 0.0f);
    level->collisionList->addChild(circle);
    level->miscList->addChild(zone);
    auto* a = new EditorEnemyChick();
    auto* b = new EditorEnemyChick();
    a->setPosition(-150.0f, -50.0f, 0.0f);
    b->setPosition(50.0f, 50.0f, 0.0f);
    level->miscList->addChild(a);
    level->miscList->addChild(b);
    for (QovBase* o : {static_cast<QovBase*>(circle), static_cast<QovBase*>(zone), static_cast<QovBase*>(a),
                       static_cast<QovBase*>(b)})
        settleAsRead(o);
    EXPECT_FLOAT_EQ(circle->circleRadius, 50.0f);

    // T held: the radius follows the pointer while it moves; with Ctrl also held nothing changes.
    auto holdT = [&](V3 from, V3 to, int modifier) {
        const int pass = script().currentPass() + 1;
        script().mouseMove(pass, wx(from.x), wy(from.y));
        if (modifier) script().keyDown(pass + 1, modifier);
        script().keyDown(pass + 2, plat::DIK_T);
        script().mouseMove(pass + 3, wx(to.x), wy(to.y));
        script().keyUp(pass + 4, plat::DIK_T);
        if (modifier) script().keyUp(pass + 5, modifier);
        frames(7);
    };
    editor->editObject(circle);
    holdT(V3(-100.0f, 130.0f, 0.0f), V3(-70.0f, 140.0f, 0.0f), 0);
    EXPECT_NEAR(circle->circleRadius, 50.0f, 0.01f); // 30 right, 40 up
    holdT(V3(-100.0f, 110.0f, 0.0f), V3(-100.0f, 120.0f, 0.0f), 0);
    EXPECT_NEAR(circle->circleRadius, 20.0f, 0.01f);
    holdT(V3(0.0f, 0.0f, 0.0f), V3(10.0f, 0.0f, 0.0f), plat::DIK_LCONTROL);
    EXPECT_NEAR(circle->circleRadius, 20.0f, 0.01f);
    editor->editObject(zone);
    holdT(V3(100.0f, -100.0f, 0.0f), V3(100.0f, -25.0f, 0.0f), 0);
    EXPECT_NEAR(zone->zoneRadius, 75.0f, 0.01f);

    // Ctrl+N on the last enemy of its list: a sequence appended, 32 right of and 32 below it,
    // and edited; held for several frames it makes one sequence. On an enemy with a sequence it
    // only edits that one; on one that is not last, the new sequence follows it in its list.
    auto sequences = [&] {
        int n = 0;
        for (BasicLink* c = level->miscList->firstChild; c; c = c->next)
            n += dynamic_cast<EditorNavCommandSequence*>(static_cast<QovBase*>(c)) ? 1 : 0;
        return n;
    };
    editor->editObject(b);
    const int pass = script().currentPass() + 1;
    script().keyDown(pass, plat::DIK_LCONTROL);
    script().keyDown(pass + 1, plat::DIK_N);
    script().keyUp(pass + 5, plat::DIK_N);
    script().keyUp(pass + 6, plat::DIK_LCONTROL);
    frames(8);
    ASSERT_TRUE(b->pNavigator);
    EXPECT_EQ(sequences(), 1);
    EXPECT_EQ(static_cast<QovBase*>(level->miscList->lastChild), b->pNavigator);
    expectEditorV3(b->pNavigator->position, 82.0f, 18.0f, 0.0f);
    EXPECT_EQ(editor->editedObject(), b->pNavigator);
    editor->editObject(b);
    pressCtrl(plat::DIK_N);
    EXPECT_EQ(sequences(), 1);
    EXPECT_EQ(editor->editedObject(), b->pNavigator);
    editor->editObject(a);
    pressCtrl(plat::DIK_N);
    ASSERT_TRUE(a->pNavigator);
    EXPECT_EQ(sequences(), 2);
    EXPECT_EQ(static_cast<QovBase*>(a->next), a->pNavigator);
    expectEditorV3(a->pNavigator->position, -118.0f, -82.0f, 0.0f);
    // The level saves with the two sequences linked.
    ASSERT_TRUE(editor->save()) << wstringToUtf8(editor->statusLine);
}

TEST_F(LevelEditorScreenTest, LinksAndCirclesOfTheEnemyKindsAreDrawnInTheirColours) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    addPrototypePictures();
    auto* a = new EditorEnemyChick();
    auto* b = new EditorEnemyChick();
    auto* spawner = new EditorEnemySpawner();
    auto* formation = new EditorEnemyFormation();
    auto* mixer = new EditorEnemyMixer();
    auto* circle = new EditorCollisionCircle();
    auto* zone = new EditorZone();
    const struct {
        EditorObject* object;
        float x, y;
    } places[] = {{a, -150, 100}, {b, -50, 100}, {spawner, -150, -100}, {formation, 50, -100},
                  {mixer, 150, -50}, {circle, -100, 20}, {zone, 100, 20}};
    for (const auto& p : places) {
        p.object->setPosition(p.x, p.y, 0.0f);
        (p.object == circle ? level->collisionList : level->miscList)->addChild(p.object);
        settleAsRead(p.object);
    }
    spawner->pContainedEnemy = a;
    formation->pMember[0] = a;
    formation->pMember[1] = b;
    mixer->pEnemyType[0] = b;
    circle->circleRadius = 40.0f;
    zone->zoneRadius = 30.0f;

    // One frame drawn with the editor as the screen.
    auto drawEditor = [&] {
        frames(1);
        Context* below = screen;
        screen = editor;
        draw();
        screen = below;
    };
    const std::vector<DrawnText> texts = textsDrawnBy(drawEditor);
    // Where the untextured strokes of a colour were drawn, in the level.
    auto drewFrom = [](uint32_t colour, float x, float y) {
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands) {
            if (c.kind != plat::GfxCommand::Kind::DrawPrimitive) continue;
            for (const plat::Vertex& v : c.vertices)
                if (v.colour == colour && std::fabs(v.x - x) < 0.5f && std::fabs(v.y - y) < 0.5f) return true;
        }
        return false;
    };
    auto drewColour = [](uint32_t colour) {
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
            if (c.kind == plat::GfxCommand::Kind::DrawPrimitive)
                for (const plat::Vertex& v : c.vertices)
                    if (v.colour == colour) return true;
        return false;
    };
    // The spawner's arrow to its enemy and its count beside it; the formation's arrows to its
    // members, numbered at their middles; the mixer's arrow to its type.
    EXPECT_TRUE(drewFrom(0x80FFFF00u, -150.0f, -100.0f));
    const DrawnText* count = findText(texts, u"instances=9");
    ASSERT_TRUE(count);
    EXPECT_FLOAT_EQ(count->x, -140.0f);
    EXPECT_FLOAT_EQ(count->y, -90.0f);
    EXPECT_EQ(count->colour, 0xFF808080u);
    EXPECT_TRUE(drewFrom(0x80FF00FFu, 50.0f, -100.0f));
    for (const auto& member : {std::pair<const char16_t*, EditorObject*>{u"0", a}, {u"1", b}}) {
        bool found = false;
        for (const DrawnText& t : texts)
            found = found || (t.text == member.first && std::fabs(t.x - 0.5f * (50.0f + member.second->position.x)) < 0.5f &&
                              std::fabs(t.y - 0.5f * (-100.0f + member.second->position.y)) < 0.5f);
        EXPECT_TRUE(found) << wstringToUtf8(member.first);
    }
    EXPECT_TRUE(drewFrom(0x80FF0000u, 150.0f, -50.0f));
    // The circle red while no collider is in play, the danger zone orange.
    EXPECT_TRUE(drewColour(0xFFFF0000u));
    EXPECT_TRUE(drewColour(0xFFFF8000u));
    EXPECT_FALSE(drewColour(0xFF00FF00u));
    zone->bIsSafeZone = true;
    drawEditor();
    EXPECT_TRUE(drewColour(0xFF00FF00u));
}

TEST_F(LevelEditorScreenTest, AnObjectIsPickedByItsOriginThenByItsOutlineTheLayersSceneryBelowTheRest) {
    EditorLevel* level = LevelEditorEntry::makeNewLevel();
    TempFolder folder;
    editor = new ContextEditor(level, utf8ToWString(folder.file("new.lev")), theme.get());
    // A terrain band from x -200 to 200 and y -100 to 156; a picture in the front layer over
    // its top, its origin at (50, 200), drawn four times its size.
    EditorTerrain* terrain = flatTerrain(level);
    auto* rock = new A99Object();
    rock->setSkin(texture(u"editor_icons")->skins[0].get());
    rock->setPosition(50.0f, 200.0f, 0.0f);
    rock->setScale(4.0f, 4.0f, 1.0f);
    rock->updateVisuals();
    level->layers[EditorLevel::LAYER_FRONT]->addChild(rock);
    settleAsRead(rock);
    auto under = [&](float x, float y) {
        script().mouseMove(script().currentPass() + 1, wx(x), wy(y));
        frames(2);
        return editor->objectUnderPointer();
    };
    EXPECT_EQ(under(50.0f, 180.0f), rock);     // above the band, inside the picture
    EXPECT_EQ(under(50.0f, 150.0f), terrain);  // both: the terrain is drawn over the layer
    EXPECT_EQ(under(-150.0f, -50.0f), terrain);
    EXPECT_EQ(under(-250.0f, -50.0f), nullptr); // beside the band
    EXPECT_EQ(under(10.0f, -110.0f), terrain); // below the band, within its origin's handle
    // The hovered object is the one under the pointer, and a click picks it.
    under(-150.0f, -50.0f);
    EXPECT_EQ(qov->pInputFocusManager->getHover(), terrain);
    scriptClick(script().currentPass() + 1, 50, 180);
    frames(5);
    EXPECT_EQ(editor->editedObject(), rock);

    // Ctrl+V: the copy lies 10 right of and 10 below the picture and is drawn over it. Where
    // both pictures lie under the pointer, away from both origins, the copy is hovered, and
    // with Tab held the picture under it.
    pressCtrl(plat::DIK_V);
    auto* copy = dynamic_cast<EditorObject*>(editor->editedObject());
    ASSERT_TRUE(copy && copy != rock);
    expectEditorV3(copy->position, 60, 190, 0);
    const V3 overlap(40.0f, 220.0f, 0.0f);
    ASSERT_TRUE(ContextEditor::outlineHolds(rock, overlap) && ContextEditor::outlineHolds(copy, overlap));
    EXPECT_EQ(under(overlap.x, overlap.y), copy);
    const std::vector<EditorObject*> stack = editor->objectsUnderPointer();
    EXPECT_EQ(stack, (std::vector<EditorObject*>{copy, rock}));
    const int held = script().currentPass() + 1;
    script().keyDown(held, plat::DIK_TAB);
    frames(2);
    EXPECT_EQ(qov->pInputFocusManager->getHover(), rock);
    scriptClick(script().currentPass() + 1, overlap.x, overlap.y);
    frames(5);
    EXPECT_EQ(editor->editedObject(), rock);
    // On the band alone nothing lies below.
    under(-150.0f, -50.0f);
    EXPECT_EQ(qov->pInputFocusManager->getHover(), nullptr);
    script().keyUp(script().currentPass() + 1, plat::DIK_TAB);
    frames(2);
    EXPECT_EQ(qov->pInputFocusManager->getHover(), terrain);
}

TEST_F(LevelEditorScreenTest, TheDefaultObjectsDecorationsLieAlongTheTerrainRightAfterTheAction) {
    EditorLevel* level = editNewLevel();
    editor->editObject(level);
    PropertyRPCBase* defaults = panelAction(editor->propertyHolder, u"createDefaultObjects");
    ASSERT_TRUE(defaults);
    defaults->getRPC()->execute();
    auto* terrain = static_cast<EditorTerrain*>(static_cast<QovBase*>(level->terrainList->firstChild));
    ASSERT_TRUE(terrain);
    // Each decoration's strip is laid out along the terrain at once: 64 columns of 2 knots,
    // the decoration at the terrain vertex it starts on.
    int decorations = 0;
    for (BasicLink* c = level->layers[EditorLevel::LAYER_FRONT]->firstChild; c; c = c->next) {
        auto* deco = dynamic_cast<SceneryTerrainDeco*>(static_cast<QovBase*>(c));
        if (!deco) continue;
        ++decorations;
        auto* strip = dynamic_cast<MeshSkin*>(deco->pSkin);
        ASSERT_TRUE(strip) << deco->editorObjectUID;
        EXPECT_EQ(strip->knotsX, 64) << deco->editorObjectUID;
        EXPECT_EQ(strip->knotsY, 2) << deco->editorObjectUID;
        expectEditorV3(deco->position, terrain->getVertex(0, deco->skinStartingSegmentX).x,
                 terrain->getVertex(0, deco->skinStartingSegmentX).y, 0.0f);
    }
    EXPECT_EQ(decorations, 3);
    // And drawn in the next frame: strips of many triangles with their pictures.
    plat::GraphicsRecorder::get().commands.clear();
    frames(1);
    drawEditor();
    const uint32_t pictures = textureHandle(texture(u"editor_icons"));
    int strips = 0;
    for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
        if (c.kind == plat::GfxCommand::Kind::DrawPrimitive && c.handle == pictures && c.c > 2) ++strips;
    EXPECT_GE(strips, 3);
}

TEST_F(LevelEditorScreenTest, ARefusedLevelOpensAsAnEmptyLevelWithTheReasonAndItsFileIsKept) {
    TempFolder folder;
    const std::string path = folder.file("water.lev");
    const std::string junk = "not a level at all";
    std::ofstream(path, std::ios::binary) << junk;
    const std::vector<uint8_t> junkBytes(junk.begin(), junk.end());
    WString why;
    editor = dynamic_cast<ContextEditor*>(LevelEditorEntry::open(utf8ToWString(path), theme.get(), why));
    ASSERT_TRUE(editor);
    EXPECT_NE(why.find(u"refused"), WString::npos) << testUtf8(why);
    EXPECT_NE(why.find(utf8ToWString(path)), WString::npos) << testUtf8(why);
    EXPECT_EQ(editor->statusLine.find(why), 0u) << testUtf8(editor->statusLine);
    EXPECT_EQ(editor->levelName, u"water");
    EXPECT_EQ(editor->level->cameraRailNodeList->countChildren(), 2); // the empty level's rail
    EXPECT_EQ(fileBytes(path), junkBytes);
    // Its save where the damaged file lies keeps that file as NAME.corrupt; a save over a level
    // keeps no copy.
    editor->savePath = utf8ToWString(path);
    ASSERT_TRUE(editor->save()) << testUtf8(editor->statusLine);
    EXPECT_NE(editor->statusLine.find(u".corrupt"), WString::npos) << testUtf8(editor->statusLine);
    EXPECT_EQ(fileBytes(path + ".corrupt"), junkBytes);
    // Told there, so nothing else tells it again.
    EXPECT_FALSE(SetAsideFiles::anyUntold());
    const std::vector<uint8_t> saved = fileBytes(path);
    EditorLevel* back = readLevelFile(saved.data(), int32_t(saved.size()), why);
    ASSERT_TRUE(back) << testUtf8(why);
    back->destroy();
    ASSERT_TRUE(editor->save());
    EXPECT_EQ(editor->statusLine.find(u".corrupt"), WString::npos) << testUtf8(editor->statusLine);
    delete editor;
    // A file that is not there opens as an empty level of its name too.
    editor = dynamic_cast<ContextEditor*>(LevelEditorEntry::open(utf8ToWString(folder.file("none.lev")), theme.get(), why));
    ASSERT_TRUE(editor);
    EXPECT_NE(why.find(u"cannot be read"), WString::npos) << testUtf8(why);
    EXPECT_EQ(editor->levelName, u"none");
    // An empty file says so.
    std::ofstream(folder.file("empty.lev"), std::ios::binary).flush();
    delete editor;
    editor = dynamic_cast<ContextEditor*>(LevelEditorEntry::open(utf8ToWString(folder.file("empty.lev")), theme.get(), why));
    ASSERT_TRUE(editor);
    EXPECT_NE(why.find(u"cannot be read: the file is empty"), WString::npos) << testUtf8(why);
}

TEST_F(LevelEditorScreenTest, TheUsersFilesSetAsideAtTheStartAreToldOnTheFirstStatusLine) {
    // An editing run has no menu: the configuration and profiles damaged at its start are told
    // where the designer looks, each with the path it is kept under.
    ASSERT_TRUE(qov->pLanguage);
    qov->pLanguage->setLanguage(0);
    SetAsideFiles::forgetAll();
    SetAsideFile profiles{u"/u/Fenwright studios/RaxVesperil.pro", u"/u/Fenwright studios/RaxVesperil.pro.corrupt",
                          TXT_SETASIDEPROFILES};
    SetAsideFiles::record(profiles);
    SetAsideFiles::record(SetAsideFile{u"/u/odd.cfg", WString(), 0});
    WString why;
    editor = dynamic_cast<ContextEditor*>(LevelEditorEntry::open(u"new", theme.get(), why));
    ASSERT_TRUE(editor);
    WString expected = setAsideNotice(profiles);
    ASSERT_NE(expected.find(u"/u/Fenwright studios/RaxVesperil.pro.corrupt"), WString::npos) << testUtf8(expected);
    replaceAll(expected, u"|", u" ");
    // Each notice a sentence: the path that ends one is followed by a full stop, not by the next.
    EXPECT_NE(editor->statusLine.find(expected + u". The file /u/odd.cfg could not be read"), WString::npos)
        << testUtf8(editor->statusLine);
    EXPECT_EQ(editor->statusLine.find(u"|"), WString::npos) << testUtf8(editor->statusLine);
    EXPECT_FALSE(SetAsideFiles::anyUntold());
}

TEST_F(LevelEditorScreenTest, ThePanelNamesObjectsByClassAndNumberAndRefusalsReachTheStatusLine) {
    EditorLevel* level = editNewLevel();
    auto* trigger = placed<EditorSpawnTrigger>(level->triggerList, -100.0f, 0.0f);
    auto* chick = placed<EditorEnemyChick>(level->miscList, -150.0f, 100.0f);
    trigger->pSpawned[0] = chick;
    editor->editObject(trigger);
    // The header and the reference rows: class and editor UID, as the captions in the level.
    const WString triggerName = formatString(u"EditorSpawnTrigger %d", trigger->editorObjectUID);
    const WString chickName = formatString(u"EditorEnemyChick %d", chick->editorObjectUID);
    auto* header = dynamic_cast<EditorPropertyWidget*>(static_cast<QovBase*>(editor->guiHolder->firstChild));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->property->name, triggerName);
    EditorPropertyWidgetPointer* slot0 = panelRow<EditorPropertyWidgetPointer>(editor->guiHolder, u"pSpawned0");
    ASSERT_TRUE(slot0);
    EXPECT_EQ(slot0->valueText(), chickName);
    EXPECT_EQ(panelRow<EditorPropertyWidgetPointer>(editor->guiHolder, u"pSpawned1")->valueText(), u"NULL");
    // The level's own panel names its lists and layers by class.
    editor->editObject(level);
    EXPECT_EQ(panelRow<EditorPropertyWidgetPointer>(editor->guiHolder, u"miscList")->valueText(), u"QovBase");

    // An action's refusal is on the status line, its message alone.
    EditorTerrain* terrain = flatTerrain(level);
    editor->editObject(terrain);
    PropertyRPCBase* resize = panelAction(editor->propertyHolder, u"resizeTerrain");
    ASSERT_TRUE(resize);
    static_cast<PropertyInt*>(static_cast<QovBase*>(resize->firstChild))->fromString(u"1");
    static_cast<PropertyInt*>(static_cast<QovBase*>(resize->lastChild))->fromString(u"16");
    editor->statusLine.clear();
    resize->getRPC()->execute();
    EXPECT_EQ(terrain->segments, 21);
    EXPECT_EQ(editor->statusLine.rfind(u"1 vertices 16 apart: refused", 0), 0u) << testUtf8(editor->statusLine);
}

TEST_F(LevelEditorScreenTest, TheHoveredObjectIsHighlightedAndIsTheOneCtrlLTakesAmongStackedObjects) {
    EditorLevel* level = editNewLevel();
    auto* trigger = placed<EditorSpawnTrigger>(level->triggerList, -150.0f, -100.0f);
    // Three chicks on one spot (a and c exactly, b three units beside them).
    auto* a = placed<EditorEnemyChick>(level->miscList, 150.0f, 150.0f);
    auto* c = placed<EditorEnemyChick>(level->miscList, 150.0f, 150.0f);
    auto* b = placed<EditorEnemyChick>(level->miscList, 153.0f, 150.0f);
    scriptClick(script().currentPass() + 1, -150, -100);
    frames(5);
    ASSERT_EQ(editor->editedObject(), trigger);

    // The captions drawn with the pointer at (x, y): each chick's, in drawing order.
    auto captionsWithPointerAt = [&](float x, float y) {
        script().mouseMove(script().currentPass() + 1, wx(x), wy(y));
        frames(2);
        const std::vector<DrawnText> texts = textsDrawnBy([&] { drawEditor(); });
        std::map<EditorObject*, std::pair<size_t, DrawnText>> out;
        for (size_t i = 0; i < texts.size(); ++i)
            for (EditorObject* o : {static_cast<EditorObject*>(a), static_cast<EditorObject*>(b), static_cast<EditorObject*>(c)})
                if (texts[i].text == ContextEditor::objectName(o)) out.insert({o, {i, texts[i]}});
        return out;
    };
    for (EditorObject* target : {static_cast<EditorObject*>(a), static_cast<EditorObject*>(b)}) {
        auto captions = captionsWithPointerAt(target == a ? 151.0f : 153.0f, 150.0f);
        ASSERT_EQ(captions.size(), 3u);
        EXPECT_EQ(editor->hoveredObject(), target);
        // The target's caption in yellow, drawn after the others, and no two on one line.
        EXPECT_EQ(captions[target].second.colour, 0xFFFFFF00u);
        for (auto& [o, caption] : captions) {
            if (o != target) {
                EXPECT_LT(caption.first, captions[target].first);
            }
            for (auto& [p, other] : captions) {
                if (p != o) {
                    EXPECT_GE(std::fabs(caption.second.y - other.second.y), 8.0f);
                }
            }
        }
        pressCtrl(plat::DIK_L);
    }
    EXPECT_EQ(trigger->pSpawned[0], a);
    EXPECT_EQ(trigger->pSpawned[1], b);
    EXPECT_EQ(trigger->pSpawned[2], nullptr);
    // c lies exactly under a: with Tab held it is hovered and Ctrl+L takes it.
    captionsWithPointerAt(150.0f, 150.0f);
    EXPECT_EQ(editor->hoveredObject(), a);
    script().keyDown(script().currentPass() + 1, plat::DIK_TAB);
    frames(2);
    EXPECT_EQ(editor->hoveredObject(), c);
    pressCtrl(plat::DIK_L);
    script().keyUp(script().currentPass() + 1, plat::DIK_TAB);
    frames(2);
    EXPECT_EQ(trigger->pSpawned[2], c);

    // The captions of crosses on one spot hang one below the other; elsewhere below their own.
    const std::vector<V3> places = ContextEditor::stackCaptions({V3(0, 0, 0), V3(3, 4, 0), V3(50, 0, 0), V3(0, 0, 0)}, 9.0f);
    ASSERT_EQ(places.size(), 4u);
    expectEditorV3(places[0], 0, -6, 0);
    expectEditorV3(places[1], 0, -15, 0);
    expectEditorV3(places[2], 50, -6, 0);
    expectEditorV3(places[3], 0, -24, 0);
}

TEST_F(LevelEditorScreenTest, ThePanelOpensAwayFromItsObjectFoldedSmallAndLinkNumbersKeepTheirSizeAtEveryZoom) {
    EditorLevel* level = editNewLevel();
    // The formation where the panel opens on the right, its member on the left.
    auto* formation = placed<EditorEnemyFormation>(level->miscList, 300.0f, 150.0f);
    auto* member = placed<EditorEnemyChick>(level->miscList, -300.0f, 150.0f);
    formation->pMember[0] = member;

    editor->editObject(formation);
    expectEditorV3(editor->panelPosition, -editor->panelAnchor.x, editor->panelAnchor.y, 0.0f);
    editor->editObject(member);
    expectEditorV3(editor->panelPosition, editor->panelAnchor.x, editor->panelAnchor.y, 0.0f);
    // Small groups of values are folded into one row that shows them.
    auto* scale = panelRow<EditorPropertyWidgetGroup>(editor->guiHolder, u"scale");
    ASSERT_TRUE(scale);
    EXPECT_FALSE(scale->bExpanded);
    EXPECT_EQ(scale->valueText(), u"1.0, 1.0, 1.0");
    EXPECT_TRUE(panelRow<EditorPropertyWidgetGroup>(editor->guiHolder, u"position")->valueText().find(u"-300.0, 150.0") == 0);

    // The link's number at the middle of its arrow, where the screen shows that point, in the
    // larger font and at one size whatever the zoom.
    float height = 0.0f;
    for (float depth : {-400.0f, -1600.0f, -6400.0f}) {
        editor->setEditorCamera(0.0f, 0.0f, depth);
        frames(1);
        plat::GraphicsRecorder::get().commands.clear();
        const std::vector<DrawnText> texts = textsDrawnBy([&] { drawEditor(); });
        const DrawnText* number = findText(texts, u"0");
        ASSERT_TRUE(number) << depth;
        EXPECT_NEAR(number->x, 0.0f, 0.5f) << depth;
        EXPECT_NEAR(number->y, 150.0f * 400.0f / -depth, 0.5f) << depth;
        const Drawn drawn = drawnWith(u"fontSmall");
        ASSERT_GT(drawn.draws, 0) << depth;
        if (height == 0.0f) height = drawn.top - drawn.bottom;
        EXPECT_NEAR(drawn.top - drawn.bottom, height, 0.5f) << depth;
    }
    EXPECT_GE(height, 8.0f);
}

namespace {

// The user-data folder in a folder of the test's own, and the program's levels in another.
class LevelEditorFilesTest : public LevelEditorScreenTest {
protected:
    void SetUp() override {
        LevelEditorScreenTest::SetUp();
        if (const char* before = std::getenv("XDG_DATA_HOME")) homeBefore_ = before, hadHome_ = true;
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        folderBefore_ = levelFilesFolder;
        levelFilesFolder = utf8ToWString(program.path() + "/");
        ::mkdir(program.file("levels").c_str(), 0700);
    }
    void TearDown() override {
        levelFilesFolder = folderBefore_;
        if (hadHome_)
            setenv("XDG_DATA_HOME", homeBefore_.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        LevelEditorScreenTest::TearDown();
    }
    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ContextEditor* open(const char* what) {
        delete editor;
        WString why;
        editor = dynamic_cast<ContextEditor*>(LevelEditorEntry::open(utf8ToWString(what), theme.get(), why));
        EXPECT_TRUE(why.empty()) << testUtf8(why);
        return editor;
    }
    TempFolder home, program;

private:
    std::string homeBefore_;
    bool hadHome_ = false;
    WString folderBefore_;
};

} // namespace

// "--edit-level water" opens the designer's own save of the level where there is one and says
// which file it opened; a save never writes over a level the editor did not open or write
// without keeping a copy of it first.
TEST_F(LevelEditorFilesTest, TheDesignersOwnLevelIsOpenedAndNoLevelIsReplacedUnasked) {
    EditorLevel* own = water();
    ASSERT_TRUE(own);
    const std::vector<uint8_t> programBytes = writeLevelFile(own);
    own->destroy();
    writeBytes(program.file("levels/water.lev"), programBytes);

    // No save of the designer's yet: the program's level, saved into the user-data folder.
    ASSERT_TRUE(open("water"));
    EXPECT_NE(editor->statusLine.find(u"opened from ./levels/water.lev"), WString::npos) << testUtf8(editor->statusLine);
    const std::string saves = wstringToUtf8(LevelEditorEntry::savedLevelsFolder());
    EXPECT_EQ(editor->savePath, utf8ToWString(saves + "water.lev"));
    // Meanwhile the designer's own level appears where the save goes: it is kept as a copy
    // before the save, once; the editor's later saves write over its own file.
    EditorLevel* other = LevelEditorEntry::makeNewLevel();
    const std::vector<uint8_t> designers = writeLevelFile(other);
    other->destroy();
    writeBytes(saves + "water.lev", designers);
    ASSERT_TRUE(editor->save()) << testUtf8(editor->statusLine);
    EXPECT_NE(editor->statusLine.find(u"kept as " + utf8ToWString(saves + "water-1.lev")), WString::npos)
        << testUtf8(editor->statusLine);
    EXPECT_EQ(fileBytes(saves + "water-1.lev"), designers);
    const std::vector<uint8_t> saved = fileBytes(saves + "water.lev");
    EXPECT_EQ(saved, editor->levelBytes());
    ASSERT_TRUE(editor->save());
    EXPECT_EQ(editor->statusLine.find(u"kept"), WString::npos) << testUtf8(editor->statusLine);
    EXPECT_NE(::access((saves + "water-2.lev").c_str(), F_OK), 0);

    // Opened again: the designer's save, said so; its save writes over it without a copy.
    ASSERT_TRUE(open("water"));
    EXPECT_NE(editor->statusLine.find(u"opened from " + utf8ToWString(saves + "water.lev")), WString::npos)
        << testUtf8(editor->statusLine);
    EXPECT_NE(editor->statusLine.find(u"your saved edit"), WString::npos) << testUtf8(editor->statusLine);
    EXPECT_EQ(editor->levelBytes(), saved);
    ASSERT_TRUE(editor->save());
    EXPECT_EQ(editor->statusLine.find(u"kept"), WString::npos) << testUtf8(editor->statusLine);
    EXPECT_NE(::access((saves + "water-2.lev").c_str(), F_OK), 0);
    // The copy of the designer's level opens by its path, and saves under its own name.
    ASSERT_TRUE(open((saves + "water-1.lev").c_str()));
    EXPECT_EQ(editor->levelName, u"water-1");
}

// The level keeps its name, its view and the editor's counter in its file; a new level named
// after a planet's level saves where "--play-edited-levels" plays it; the game reads the level
// for play as if the editor screen were not stored.
TEST_F(LevelEditorFilesTest, ALevelKeepsItsNameViewAndCounterAndANewObjectTakesAnUnusedNumber) {
    ASSERT_TRUE(open("new"));
    EXPECT_EQ(editor->savePath, LevelEditorEntry::savedLevelsFolder() + u"new.lev");
    // The name typed under F3: one that cannot name a file is taken back with the reason.
    frames(1);
    editor->editObject(editor);
    auto* name = panelRow<EditorPropertyWidgetText>(editor->guiHolder, u"levelName");
    ASSERT_TRUE(name);
    for (const char16_t* typed : {u"../water", u"water"}) {
        name->open();
        name->typed = typed;
        name->close();
        frames(1);
    }
    EXPECT_EQ(editor->levelName, u"water");
    EXPECT_EQ(editor->savePath, LevelEditorEntry::savedLevelsFolder() + u"water.lev");
    EXPECT_NE(editor->statusLine.find(u"saves as"), WString::npos) << testUtf8(editor->statusLine);

    // Saved with a counter above the level's numbers, and with one a damaged file might hold
    // (below them): reopened, a new object takes a number no object of the level has.
    EditorLevel* level = editor->level;
    auto* chick = placed<EditorEnemyChick>(level->miscList, 100.0f, 50.0f);
    editor->setEditorCamera(120.0f, -40.0f, -800.0f);
    const WString path = editor->savePath;
    const int32_t highest = chick->editorObjectUID;
    for (int32_t counter : {40, 1}) {
        editor->nextEditorObjectUID = counter;
        ASSERT_TRUE(editor->save()) << testUtf8(editor->statusLine);
        EXPECT_EQ(editor->nextEditorObjectUID, counter); // the save's check read takes no numbers
        const std::vector<uint8_t> saved = fileBytes(wstringToUtf8(path));
        ASSERT_TRUE(open("water"));
        EXPECT_EQ(editor->levelName, u"water");
        expectEditorV3(editor->editorCamera, 120.0f, -40.0f, -800.0f);
        expectEditorV3(editor->level->camera->position, 120.0f, -40.0f, -800.0f);
        EXPECT_EQ(editor->nextEditorObjectUID, std::max(counter, highest + 1));
        // Saved again, the same bytes (but for a counter that had to grow past the numbers).
        if (counter > highest) {
            EXPECT_EQ(editor->levelBytes(), saved) << counter;
        }
        auto* made = new EditorEnemyChick();
        std::vector<int32_t> numbers;
        std::function<void(QovBase*)> collect = [&](QovBase* o) {
            for (BasicLink* c = o->firstChild; c; c = c->next) {
                if (auto* object = dynamic_cast<EditorObject*>(static_cast<QovBase*>(c))) numbers.push_back(object->editorObjectUID);
                collect(static_cast<QovBase*>(c));
            }
        };
        collect(editor->level);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), made->editorObjectUID), 0) << counter;
        delete made;
    }

    // For play the stored screen is not there: the level reads as the same level without it.
    const std::vector<uint8_t> saved = fileBytes(wstringToUtf8(path));
    WString why;
    EditorLevel* played = readLevelFile(saved.data(), int32_t(saved.size()), why);
    ASSERT_TRUE(played) << testUtf8(why);
    EXPECT_EQ(played->editor, nullptr);
    EXPECT_TRUE(played->storedEditor);
    EXPECT_EQ(played->countChildren(), 10); // the four layers and the six lists
    Context* screen = editor->level->editor;
    editor->level->editor = nullptr;
    EXPECT_EQ(writeLevelFile(played), writeLevelFile(editor->level));
    editor->level->editor = screen;
    played->destroy();
    // A stored view that is not a finite place is refused with its reason.
    editor->editorCamera.x = std::numeric_limits<float>::quiet_NaN();
    const std::vector<uint8_t> damaged = editor->levelBytes();
    EXPECT_EQ(readLevelFile(damaged.data(), int32_t(damaged.size()), why), nullptr);
    EXPECT_NE(why.find(u"editorCamera"), WString::npos) << testUtf8(why);
}

// The trigger's area lies on the rail at its distance however the rail came about: a new
// level's, after the default scene, and while nodes are added, moved and removed.
TEST_F(LevelEditorScreenTest, TheTriggersAreaLiesOnTheRailAtItsDistanceAsTheRailChanges) {
    EditorLevel* level = editNewLevel(); // the rail from (0, 0) to (800, 0)
    auto* trigger = placed<EditorSpawnTrigger>(level->triggerList, -100.0f, 50.0f);
    auto areaAt = [&](float distance) {
        trigger->railActivationLength = distance;
        frames(1);
        return level->getCameraRailPosition(trigger->railActivationLength);
    };
    expectEditorV3(areaAt(300.0f), 300.0f, 0.0f, 0.0f);
    expectEditorV3(areaAt(-50.0f), 0.0f, 0.0f, 0.0f);
    expectEditorV3(areaAt(2223.76f), 800.0f, 0.0f, 0.0f);

    // The default scene's three nodes follow: (-400, 240), (400, 240), (1200, 240).
    level->createDefaultObjects();
    const float afterTwo = 800.0f + std::hypot(1200.0f, 240.0f);
    expectEditorV3(areaAt(afterTwo + 100.0f), -300.0f, 240.0f, 0.0f);
    std::vector<EditorCameraRailNode*> nodes;
    for (BasicLink* c = level->cameraRailNodeList->firstChild; c; c = c->next)
        nodes.push_back(static_cast<EditorCameraRailNode*>(static_cast<QovBase*>(c)));
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_EQ(nodes[3]->key, 0); // the first wave start
    EXPECT_EQ(nodes[4]->key, 1);

    // A node added at the end, moved, and the middle ones removed.
    auto* added = placed<EditorCameraRailNode>(level->cameraRailNodeList, 1200.0f, 1240.0f);
    const float total = afterTwo + 1600.0f;
    expectEditorV3(areaAt(total + 500.0f), 1200.0f, 740.0f, 0.0f);
    added->editorTranslate(0.0f, -1000.0f, 0.0f);
    expectEditorV3(areaAt(total + 500.0f), 1200.0f, 240.0f, 0.0f); // beyond the end: the last node
    for (size_t i : {1u, 2u, 3u, 4u}) nodes[i]->destroy();
    frames(1);
    expectEditorV3(areaAt(600.0f), 600.0f * 1200.0f / std::hypot(1200.0f, 240.0f),
                   600.0f * 240.0f / std::hypot(1200.0f, 240.0f), 0.0f);
    EXPECT_EQ(added->key, -1);
}

// Closing the window with unsaved edits asks first: back to editing (Escape), discard (the
// program ends, nothing written) or save (written, then the program ends). A changed view is
// no edit; while the question is up a second close asks nothing more.
TEST_F(LevelEditorScreenTest, ClosingTheWindowWithUnsavedEditsAsksToSaveDiscardOrGoBack) {
    EditorLevel* level = editNewLevel();
    std::unique_ptr<Context> asked;
    services.onPush = [&](Context* pushed) { asked.reset(pushed); };
    int quits = 0;
    services.onQuit = [&](const WString&) { ++quits; };
    struct Forget {
        TestServices& services;
        ~Forget() { services.onPush = nullptr, services.onQuit = nullptr; }
    } forget{services};
    editor->setEditorCamera(200.0f, 0.0f, -800.0f);
    frames(1);
    EXPECT_TRUE(editor->mayCloseWindow());
    EXPECT_FALSE(asked);

    auto* node = static_cast<EditorCameraRailNode*>(static_cast<QovBase*>(level->cameraRailNodeList->firstChild));
    node->editorTranslate(16.0f, 0.0f, 0.0f);
    const std::string path = wstringToUtf8(editor->savePath);
    const struct {
        int32_t answer; // -1: Escape
        int quits;
        bool saved;
    } answers[] = {{-1, 0, false}, {1, 1, false}, {0, 2, true}};
    for (const auto& a : answers) {
        asked.reset();
        EXPECT_FALSE(editor->mayCloseWindow()) << a.answer;
        auto* box = dynamic_cast<ContextMessageBox*>(asked.get());
        ASSERT_TRUE(box) << a.answer;
        EXPECT_EQ(box->firstCaption, u"Save");
        EXPECT_EQ(box->secondCaption, u"Discard");
        EXPECT_FALSE(editor->mayCloseWindow()); // already asking: no second box
        EXPECT_EQ(asked.get(), box);
        if (a.answer >= 0) box->choose(a.answer);
        frames(1);
        EXPECT_EQ(quits, a.quits) << a.answer;
        EXPECT_EQ(::access(path.c_str(), F_OK) == 0, a.saved) << a.answer;
    }
    EXPECT_TRUE(editor->mayCloseWindow());
}

// A save where a damaged file lies keeps it under a name of its own each time: three damaged
// files in a row are three kept files, each with its bytes, and the status line names each. On
// the 800-pixel screen the status line is wrapped: every line fits, and the kept file's name
// stands whole on one of them however deep its folder lies.
TEST_F(LevelEditorScreenTest, EachDamagedFileASaveFindsIsKeptUnderANameOfItsOwnAndNamedOnScreen) {
    EditorLevel* level = water();
    ASSERT_TRUE(level);
    TempFolder folder;
    const std::string deep = folder.file("a-designer-with-a-long-name/.local/share/Some maker of games/RaxVesperil");
    std::filesystem::create_directories(deep + "/levels");
    const std::string path = deep + "/levels/water.lev";
    editor = new ContextEditor(level, utf8ToWString(path), theme.get());
    FontQuad* tiny = fontNamed(u"fontTiny");
    ASSERT_TRUE(tiny);
    const std::string kept[] = {path + ".corrupt", path + ".2.corrupt", path + ".3.corrupt"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "damaged " << i;
        ASSERT_TRUE(editor->save()) << testUtf8(editor->statusLine);
        const WString name = utf8ToWString(kept[i]);
        EXPECT_NE(editor->statusLine.find(u"kept as " + name + u"."), WString::npos) << testUtf8(editor->statusLine);
        // (The folder has spaces: the lines may break there, never within the file's name.)
        const WString fileName = name.substr(name.find_last_of(u'/') + 1);
        std::vector<WString> lines;
        bool named = false;
        for (const DrawnText& t : textsDrawnBy([&] { drawEditor(); })) {
            if (t.colour != 0xFFFFFF80u) continue; // the status line's colour
            lines.push_back(t.text);
            EXPECT_LE(t.x + tiny->measureText(false, nullptr, t.flags, t.text).width, 400.0f) << testUtf8(t.text);
            named = named || t.text.find(fileName + u".") != WString::npos;
        }
        EXPECT_GT(lines.size(), 1u);
        EXPECT_TRUE(named);
        WString joined;
        for (const WString& line : lines) joined += (joined.empty() ? u"" : u" ") + line;
        EXPECT_EQ(testUtf8(joined), testUtf8(editor->statusLine));
    }
    for (int i = 0; i < 3; ++i) {
        const std::string bytes = "damaged " + std::to_string(i);
        EXPECT_EQ(fileBytes(kept[i]), std::vector<uint8_t>(bytes.begin(), bytes.end())) << i;
    }
}

// A line is broken at spaces (after a "/" rather than at a space inside a path), a word wider
// than a line after one of its "/" (else where the line is full), and nothing is lost.
TEST(LevelEditorNumbersTest, TheStatusLineIsWrappedAtSpacesAndLongPathsAtTheirSlashes) {
    const auto sixEach = [](const WString& text) { return 6.0f * float(text.size()); };
    const struct {
        const char16_t* text;
        float width;
        std::vector<WString> lines;
    } cases[] = {
        {u"Level saved as /a/b.lev.", 600.0f, {u"Level saved as /a/b.lev."}},
        {u"Kept as /home/designer/levels/water.lev.2.corrupt now", 120.0f,
         {u"Kept as", u"/home/designer/", u"levels/", u"water.lev.2.corrupt", u"now"}},
        // Not at a space inside a path, which the line's end would hide.
        {u"Kept as /u/Fenwright studios/Rax/x.corrupt now", 120.0f,
         {u"Kept as /u/", u"Fenwright studios/", u"Rax/x.corrupt now"}},
        {u"aaaaaaaaaaaa", 30.0f, {u"aaaaa", u"aaaaa", u"aa"}},
        {u"", 100.0f, {}},
    };
    for (const auto& c : cases) {
        const std::vector<WString> lines = ContextEditor::wrapToWidth(c.text, c.width, sixEach);
        EXPECT_EQ(lines, c.lines) << testUtf8(c.text);
        for (const WString& line : lines) EXPECT_LE(sixEach(line), c.width) << testUtf8(line);
    }
}

// A trigger moved takes the rail distance nearest to its new place; the status line says so,
// with the distance it had before the moves (a typed one is not replaced without a word).
TEST_F(LevelEditorScreenTest, ATriggerMovedSaysItsNewRailDistanceAndTheOneItHadBefore) {
    EditorLevel* level = editNewLevel(); // the rail from (0, 0) to (800, 0)
    auto* trigger = placed<EditorSpawnTrigger>(level->triggerList, 300.0f, 50.0f);
    trigger->railActivationLength = 200.0f;
    editor->editObject(trigger);
    frames(1);
    const WString said = u"railActivationLength of " + ContextEditor::objectName(trigger) + u" is now %s, the rail "
                         u"distance nearest to where it was moved (it was 200.0).";
    for (const char16_t* now : {u"301.0", u"302.0"}) {
        const int pass = script().currentPass() + 1;
        script().keyDown(pass, plat::DIK_RIGHT);
        script().keyUp(pass + 1, plat::DIK_RIGHT);
        frames(3);
        EXPECT_EQ(testUtf8(editor->statusLine), testUtf8(formatString(said, now)));
    }
    EXPECT_FLOAT_EQ(trigger->railActivationLength, 302.0f);
}

// A member object edited from its row (Ctrl+F) is named by the member and its holder: in the
// panel's header and in a refusal of its values, as the level reader names it.
TEST_F(LevelEditorScreenTest, AMemberObjectsRowsAreNamedByTheMemberAndTheObjectHoldingIt) {
    addPrototypePictures();
    EditorLevel* level = editNewLevel();
    auto* gem = placed<EditorCrystal>(level->miscList, 0.0f, 0.0f);
    editor->editObject(gem);
    auto* member = panelRow<EditorPropertyWidget>(editor->guiHolder, u"disappearRail");
    ASSERT_TRUE(member);
    editor->editMemberLater(&gem->disappearRail, member->property);
    frames(1);
    EXPECT_EQ(editor->editedObject(), &gem->disappearRail);
    auto* header = dynamic_cast<EditorPropertyWidget*>(static_cast<QovBase*>(editor->guiHolder->firstChild));
    ASSERT_TRUE(header);
    EXPECT_EQ(testUtf8(header->property->name), testUtf8(u"disappearRail of " + ContextEditor::objectName(gem)));
    auto* length = panelRow<EditorPropertyWidgetText>(editor->guiHolder, u"activationLength");
    ASSERT_TRUE(length);
    length->open();
    length->typed = u"2e6";
    length->close();
    frames(1);
    EXPECT_EQ(testUtf8(editor->statusLine),
              testUtf8(u"\"2e6\" is refused: disappearRail activationLength of " + ContextEditor::objectName(gem) +
                       u" takes a number from -1000000 to 1000000."));
    // Another object edited is named as itself again.
    editor->editObject(gem);
    header = dynamic_cast<EditorPropertyWidget*>(static_cast<QovBase*>(editor->guiHolder->firstChild));
    EXPECT_EQ(header->property->name, ContextEditor::objectName(gem));
}

// A shutdown signal with unsaved edits keeps them beside the level's save under a name of their
// own (the save as it was, nothing kept before replaced); the next opening of the level names
// the newest and how to open it, until a save comes after them. Which file is open stays on
// screen while values are taken.
TEST_F(LevelEditorFilesTest, UnsavedEditsAtAShutdownAreKeptBesideTheLevelAndTheNextOpeningSaysSo) {
    ASSERT_TRUE(open("new"));
    ASSERT_TRUE(editor->save()) << testUtf8(editor->statusLine);
    const std::string saves = wstringToUtf8(LevelEditorEntry::savedLevelsFolder());
    const std::string level = saves + "new.lev";
    ageFile(level, std::chrono::seconds(10));
    const std::vector<uint8_t> saved = fileBytes(level);
    editor->keepUnsavedWorkAtShutdown();
    EXPECT_NE(::access((saves + "new.unsaved.lev").c_str(), F_OK), 0) << "no edit, nothing kept";
    auto firstNode = [](EditorLevel* level) {
        return static_cast<EditorCameraRailNode*>(static_cast<QovBase*>(level->cameraRailNodeList->firstChild));
    };
    EditorCameraRailNode* node = firstNode(editor->level);
    for (int i = 0; i < 2; ++i) {
        node->editorTranslate(16.0f, 0.0f, 0.0f);
        editor->keepUnsavedWorkAtShutdown();
    }
    EXPECT_EQ(fileBytes(level), saved);
    const std::string kept[] = {saves + "new.unsaved.lev", saves + "new.unsaved-2.lev"};
    for (int i = 0; i < 2; ++i) {
        const std::vector<uint8_t> bytes = fileBytes(kept[i]);
        WString why;
        EditorLevel* read = readLevelFile(bytes.data(), int32_t(bytes.size()), why);
        ASSERT_TRUE(read) << testUtf8(why);
        EXPECT_FLOAT_EQ(firstNode(read)->position.x, 16.0f * float(i + 1));
        read->destroy();
    }
    ASSERT_TRUE(open(level.c_str()));
    // The command that opens them works pasted into a shell: the program's path and theirs quoted.
    const WString note = u"kept as " + utf8ToWString(kept[1]) + u" (the newest of 2): " +
                         shellQuoted(getExecutablePath()) + u" --edit-level " + shellQuoted(utf8ToWString(kept[1])) +
                         u" opens them.";
    EXPECT_EQ(ContextEditor::editLevelCommand(u"/a b/it's.lev"),
              shellQuoted(getExecutablePath()) + u" --edit-level '/a b/it'\\''s.lev'");
    EXPECT_NE(editor->statusLine.find(note), WString::npos) << testUtf8(editor->statusLine);
    // A value taken clears the status line; the file line still says what is open.
    frames(1);
    editor->editObject(firstNode(editor->level));
    auto* speed = panelRow<EditorPropertyWidgetText>(editor->guiHolder, u"cameraSpeed");
    ASSERT_TRUE(speed);
    speed->open();
    speed->typed = u"150";
    speed->close();
    frames(1);
    EXPECT_TRUE(editor->statusLine.empty()) << testUtf8(editor->statusLine);
    WString fileLine;
    for (const DrawnText& t : textsDrawnBy([&] { drawEditor(); }))
        if (t.colour == 0xFFA0D0FFu) fileLine += (fileLine.empty() ? u"" : u" ") + t.text;
    EXPECT_EQ(testUtf8(fileLine), testUtf8(u"Open: " + utf8ToWString(level) + u", where the level saves."));
    // Opened on the kept edits, saved: the level that was there is kept as a copy, and the next
    // opening says nothing more of them.
    ASSERT_TRUE(open(kept[1].c_str()));
    ASSERT_TRUE(editor->save()) << testUtf8(editor->statusLine);
    EXPECT_NE(editor->statusLine.find(u"kept as " + utf8ToWString(saves + "new-1.lev")), WString::npos);
    for (const std::string& name : kept) ageFile(name, std::chrono::seconds(5));
    ASSERT_TRUE(open(level.c_str()));
    EXPECT_EQ(editor->statusLine.find(u"signal"), WString::npos) << testUtf8(editor->statusLine);
}

// What the signal's message says is left as it was is true of each case: the level's save where
// there is one, else the file it was opened from (the program's own level), else that the level
// has never been saved.
TEST_F(LevelEditorFilesTest, TheSignalsMessageSaysWhatIsLeftAsItWasInEachCase) {
    EditorLevel* own = water();
    ASSERT_TRUE(own);
    const std::vector<uint8_t> programBytes = writeLevelFile(own);
    own->destroy();
    writeBytes(program.file("levels/water.lev"), programBytes);
    const WString saves = LevelEditorEntry::savedLevelsFolder();
    auto keptSaying = [&](const char* what) {
        EXPECT_TRUE(open(what));
        if (!editor) return std::string();
        static_cast<EditorCameraRailNode*>(static_cast<QovBase*>(editor->level->cameraRailNodeList->firstChild))
            ->editorTranslate(16.0f, 0.0f, 0.0f);
        ::testing::internal::CaptureStderr();
        editor->keepUnsavedWorkAtShutdown();
        return ::testing::internal::GetCapturedStderr();
    };
    const struct {
        const char* what;
        bool saveFirst;
        WString said;
    } cases[] = {
        {"new", false,
         u"kept as " + saves + u"new.unsaved.lev; the level has never been saved (it saves as " + saves + u"new.lev).\n"},
        {"water", false,
         u"kept as " + saves + u"water.unsaved.lev; ./levels/water.lev, which the level was opened from, is as it was "
                               u"(it saves as " + saves + u"water.lev).\n"},
        {"water", true, u"kept as " + saves + u"water.unsaved-2.lev; " + saves + u"water.lev is as it was.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.saveFirst) {
            ASSERT_TRUE(open(c.what));
            ASSERT_TRUE(editor->save()) << testUtf8(editor->statusLine);
        }
        const std::string said = keptSaying(c.what);
        EXPECT_NE(said.find(testUtf8(c.said)), std::string::npos) << said;
    }
}

// What a save killed halfway left in the levels' folder goes when the editor next reads it.
TEST_F(LevelEditorFilesTest, TheTemporaryFilesOfAKilledSaveGoWhenTheLevelsFolderIsNextRead) {
    ASSERT_TRUE(open("new"));
    const std::string saves = wstringToUtf8(LevelEditorEntry::savedLevelsFolder());
    // (A keeping of unsaved edits at a shutdown signal writes through a temporary file the same way.)
    const std::string stale = saves + "water.lev.k1ll3d.tmp", staleKept = saves + "water.unsaved.lev.k1ll3d.tmp",
                      fresh = saves + "water.lev.n0wn0w.tmp";
    for (const std::string& name : {stale, staleKept, fresh}) std::ofstream(name, std::ios::binary) << "half a level";
    ageFile(stale, std::chrono::minutes(2));
    ageFile(staleKept, std::chrono::minutes(2));
    ASSERT_TRUE(open("new"));
    EXPECT_NE(::access(stale.c_str(), F_OK), 0);
    EXPECT_NE(::access(staleKept.c_str(), F_OK), 0);
    EXPECT_EQ(::access(fresh.c_str(), F_OK), 0) << "a save under way elsewhere is left alone";
}
