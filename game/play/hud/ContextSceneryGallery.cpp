// The scenery debug screen.
#include "hud/ContextSceneryGallery.h"

#include <cmath>

#include "base/Format.h"
#include "controller/GameController.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "hud/ContextBackground.h"
#include "world/LevelView.h"

namespace {

constexpr float kTwoPi = 6.2831853f;
const char16_t* const kKindNames[] = {u"none", u"space", u"underwater", u"cave", u"storm", u"earth"};

// A level of nothing but a camera, moved by the gallery.
class GalleryLevel : public LevelView {
public:
    int32_t railNodeCount() const override { return 0; }
    const RailNode* railNode(int32_t) const override { return nullptr; }
    void setCameraPosition(float x, float y, float z) override { camera = V3(x, y, z); }
    V3 cameraPosition() const override { return camera; }
    void renderView() override {}
    void resetTriggerPoints() override {}
    void tick(double, double) override {}
    V3 camera{0.0f, 800.0f, 0.0f};
};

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
    game->level = std::make_unique<GalleryLevel>();
    background->local_setStarfieldStyle(ContextBackground::STARFIELD_DEFAULT);
    background->local_setSceneryKind(kind);
    // Space shows the hyperspace flight: the fast starfield fading in over the normal one.
    background->local_setStarfieldSpeed(kind == ContextBackground::KIND_SPACE ? 3000.0f : 25.0f,
                                        kind == ContextBackground::KIND_SPACE);
}

ContextSceneryGallery::~ContextSceneryGallery() = default;

void ContextSceneryGallery::tickContents(double t, double frameTime) {
    Context::tickContents(t, frameTime);
    const float phase = kTwoPi * float(std::fmod(time, kDescentPeriod) / kDescentPeriod);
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
