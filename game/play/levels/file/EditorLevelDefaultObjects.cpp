// The level's default objects: what a new level of the editor starts with.
#include <initializer_list>

#include "camera/CameraDisplay.h"
#include "fx/GameResources.h"
#include "levels/A99Object.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorTerrain.h"
#include "levels/file/LevelFile.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "render/Quad.h"
#include "render/Skin.h"

// Made here rather than beside the level's other members: the level's own folder sits below
// the scenery and the file reader that these objects need.
void EditorLevel::createDefaultObjects() {
    if (THELEVEL != this || !levelEditorState() || !terrainList || !cameraRailNodeList || !layers[LAYER_FRONT]) return;
    auto* terrain = new EditorTerrain();
    settleAsRead(terrain);
    terrain->local_construct();
    terrainList->addChild(terrain);
    struct Deco {
        bool bWave;
        const char16_t* skin;
        int32_t flags;
    };
    for (const Deco& d : {Deco{true, u"seaweed:0", 28}, Deco{false, u"underwaterRockTrims:0", 28},
                          Deco{false, u"underwaterRock:0", 2181}}) {
        SceneryTerrainDeco* deco = d.bWave ? new SceneryTerrainDecoWave() : new SceneryTerrainDeco();
        // Set up before it settles: settling lays its strip out along the terrain it was given.
        deco->local_construct(terrain, RpcResource<Quad>(findGameResource<Quad>(d.skin)), 64, d.flags);
        settleAsRead(deco);
        layers[LAYER_FRONT]->addChild(deco);
    }
    const CameraDisplay& display = CameraDisplay::current();
    const int32_t w = display.screenWidth, h = display.screenHeight;
    for (int32_t i = 0; i < 3; ++i) {
        auto* node = new EditorCameraRailNode();
        settleAsRead(node);
        node->setPosition(float(w * i - w / 2), float(h / 2), 0.0f);
        node->nodeType = i == 0 ? 0 : 2;
        node->updateVisuals();
        cameraRailNodeList->addChild(node);
    }
    auto* logo = new A99Object();
    settleAsRead(logo);
    logo->setSkin(findGameResource<Skin>(u"qorbelmaw:0"));
    layers[LAYER_FRONT]->addChild(logo);
}

