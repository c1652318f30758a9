// The scenery debug screen.
#include "hud/ContextSceneryGallery.h"

#include <cmath>

#include "base/Format.h"
#include "camera/Camera.h"
#include "controller/GameController.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "hud/ContextBackground.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/file/LevelLoader.h"
#include "math/Angles.h"
#include "world/CameraOnlyLevel.h"

namespace {

const char16_t* const kKindNames[] = {u"none", u"space", u"underwater", u"cave", u"storm", u"earth"};

} // namespace

ContextSceneryGallery::ContextSceneryGallery(int32_t sceneryKind) : kind(sceneryKind) {
    deleteOnPop = true;
    clearColour = 0xFF000000u;
    game = std::make_unique<GameController>();
    game->contextScenery = new Context();
    background = new ContextBackground();
    game->contextBackground = background;
    game->addChild(background);
    game->addChild(game->contextScenery);
    game->level = std::make_unique<CameraOnlyLevel>(800.0f);
    background->local_setStarfieldStyle(ContextBackground::STARFIELD_DEFAULT);
    background->local_setSceneryKind(kind);
    // Space shows the hyperspace flight: the fast starfield fading in over the normal one.
    background->local_setStarfieldSpeed(kind == ContextBackground::KIND_SPACE ? 3000.0f : 25.0f,
                                        kind == ContextBackground::KIND_SPACE);
    if (const int32_t planet = levelPlanetOfKind(kind); planet >= 0) {
        LevelView* loaded = loadPlanetLevel(planet);
        level.reset(dynamic_cast<EditorLevel*>(loaded));
        if (!level) delete loaded;
    }
}

int32_t ContextSceneryGallery::levelPlanetOfKind(int32_t kind) {
    switch (kind) {
    case ContextBackground::KIND_UNDERWATER: return 3;
    case ContextBackground::KIND_CAVE: return 5;
    case ContextBackground::KIND_STORM: return 7;
    case ContextBackground::KIND_EARTH: return 10;
    default: return -1;
    }
}

ContextSceneryGallery::~ContextSceneryGallery() = default;

void ContextSceneryGallery::tickContents(double t, double frameTime) {
    Context::tickContents(t, frameTime);
    const float phase = kAngleTwoPi * float(std::fmod(time, kDescentPeriod) / kDescentPeriod);
    game->level->setCameraPosition(0.0f, 800.0f * std::cos(phase), 0.0f);
    background->tick(t, frameTime);
    game->contextScenery->tick(t, frameTime);
    if (level && level->railNodeCount() >= 2) {
        // From the first wave's start along the rail, round again at its end.
        const RailNode* start = level->railNode(level->findCameraRailNodeByKey(0));
        const RailNode* last = level->railNode(level->railNodeCount() - 1);
        const float length = last->railDistance - start->railDistance;
        const float d = start->railDistance + (length > 0.0f ? std::fmod(kRailGlide * float(time), length) : 0.0f);
        const V3 p = level->getCameraRailPosition(d);
        level->setCameraPosition(p.x, p.y, camera->position.z);
        for (EditorParallaxLayer* layer : level->layers) layer->camera->tick(t, frameTime);
        level->tick(t, frameTime);
    }
}

void ContextSceneryGallery::renderContents() {
    background->render();
    if (level)
        for (EditorParallaxLayer* layer : level->layers) layer->render();
    game->contextScenery->render();
    Context::renderContents();
    if (auto* font = findGameResource<FontQuad>(u"fontSmall")) {
        const WString name = kind >= 0 && kind <= 5 ? WString(kKindNames[kind]) : WString(u"?");
        font->drawTextAt(-390.0f, 230.0f, 0.0f, 0xFFFFFFFFu, 0,
                         formatString(u"scenery %d (%s), level camera y %.0f", kind, name,
                                      double(game->level->cameraPosition().y)));
        if (level)
            font->drawTextAt(-390.0f, 210.0f, 0.0f, 0xFFFFFFFFu, 0,
                             formatString(u"level of planet %d, rail x %.0f", level->planet,
                                          double(level->cameraPosition().x)));
    }
}
