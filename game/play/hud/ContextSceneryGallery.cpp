// The scenery debug screen.
#include "hud/ContextSceneryGallery.h"

#include <cmath>

#include "base/Format.h"
#include "controller/GameController.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "hud/ContextBackground.h"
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
}

ContextSceneryGallery::~ContextSceneryGallery() = default;

void ContextSceneryGallery::tickContents(double t, double frameTime) {
    Context::tickContents(t, frameTime);
    const float phase = kAngleTwoPi * float(std::fmod(time, kDescentPeriod) / kDescentPeriod);
    game->level->setCameraPosition(0.0f, 800.0f * std::cos(phase), 0.0f);
    background->tick(t, frameTime);
    game->contextScenery->tick(t, frameTime);
}

void ContextSceneryGallery::renderContents() {
    background->render();
    game->contextScenery->render();
    Context::renderContents();
    if (auto* font = findGameResource<FontQuad>(u"fontSmall")) {
        const WString name = kind >= 0 && kind <= 5 ? WString(kKindNames[kind]) : WString(u"?");
        font->drawTextAt(-390.0f, 230.0f, 0.0f, 0xFFFFFFFFu, 0,
                         formatString(u"scenery %d (%s), level camera y %.0f", kind, name,
                                      double(game->level->cameraPosition().y)));
    }
}
