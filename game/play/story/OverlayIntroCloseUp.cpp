// The intro's close-up of the villain's ship.
#include "story/OverlayIntroCloseUp.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundStream.h"
#include "camera/CameraDisplay.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "story/StoryScenery.h"

OverlayIntroCloseUp::OverlayIntroCloseUp() {
    musicStream = findGameResource<SoundStream>(u"musicVillain");
    closeUp = new Renderable();
    closeUp->bSkipVisibility = true;
    closeUp->setSkin(findGameResource<Skin>(u"henterpriseCloseUp:0"));
    scene->addChild(closeUp);
}

OverlayIntroCloseUp::~OverlayIntroCloseUp() = default;

float OverlayIntroCloseUp::panX(float skinWidth, int32_t screenWidth, double t) {
    const float p = std::clamp(float(t / 25.0), 0.0f, 1.0f);
    const auto d = int32_t(std::trunc(skinWidth - float(screenWidth)));
    const int32_t d2 = d / 2;
    return float(d2) + float(-d2 - d2) * p * p;
}

void OverlayIntroCloseUp::tickContents(double time, double dt) {
    using namespace story_scenery;
    const float p = std::clamp(float(timeInState / 25.0), 0.0f, 1.0f);
    const float skinWidth = closeUp->pSkin ? closeUp->pSkin->width : 0.0f;
    closeUp->position = V3(panX(skinWidth, CameraDisplay::current().screenWidth, timeInState), 0.0f, 0.0f);
    closeUp->scale = V3(1.0f + 0.2f * p * p, 1.0f + 0.2f * p * p, 1.0f);
    closeUp->updateVisuals();

    if (cue(time, dt, 2.1)) showText(text(TXT_CUTSCENEINTRO3X1), 4.0);
    if (cue(time, dt, 6.1)) showText(text(TXT_CUTSCENEINTRO3X2), 4.0);
    if (cue(time, dt, 10.1)) showText(text(TXT_CUTSCENEINTRO3X3), 6.0);
    if (cue(time, dt, 18.1)) showText(text(TXT_CUTSCENEINTRO3X4), 4.0);
    if (cue(time, dt, 22.1)) closeWipe();
    if (cue(time, dt, 23.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
