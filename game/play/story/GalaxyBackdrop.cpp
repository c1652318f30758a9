// The galaxy backdrop of the intro and the route map.
#include "story/GalaxyBackdrop.h"

#include "base/SharedRandom.h"
#include "camera/CameraDisplay.h"
#include "fx/GameResources.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "story/GalaxyGlint.h"

GalaxyBackdrop::GalaxyBackdrop() {
    picture = new Renderable();
    if (Skin* skin = findGameResource<Skin>(u"galaxy:0")) picture->setSkin(skin);
    addChild(picture);
}

GalaxyBackdrop::~GalaxyBackdrop() = default;

void GalaxyBackdrop::tick(double time, double dt) {
    QovBase::tick(time, dt);
    if (!(time > nextGlintTime)) return;
    if (nextGlintTime != 0.0) {
        const CameraDisplay& display = CameraDisplay::current();
        const float u1 = sharedRandomUnit();
        const float u2 = sharedRandomUnit();
        const float x = (6.0f * u2 - 3.0f) * float(display.screenWidth) / 2.0f;
        const float y = (6.0f * u1 - 3.0f) * float(display.screenHeight) / 2.0f;
        addChild(new GalaxyGlint(x, y, 0.0f));
    }
    nextGlintTime = time + (0.1 + 0.4 * double(sharedRandomUnit()));
}
