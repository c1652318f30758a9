// The villain's return.
#include "story/OverlayVillainReturn.h"

#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "render/Skin.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"

OverlayVillainReturn::OverlayVillainReturn() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicVillain");
    addStarfield(scene);
    addSun(scene, 0.0f, 0.0f, 3.0f, 4.0f);
    villainShip = new TweenSprite(findGameResource<Skin>(u"henterpriseCutscene:0"));
    villainShip->flip = V3(-1.0f, 1.0f, 1.0f);
    villainShip->setPositionNow(-0.6f * float(halfWidth()), 0.3f * float(halfHeight()), 0.0f);
    villainShip->moveTo(0.0f, 0.0f, 0.0f, 3, 12.0);
    villainShip->setScale(0.75f);
    easeTo(villainShip->tweenScale, 1.0f, 0.1f, 1);
    scene->addChild(villainShip);
}

OverlayVillainReturn::~OverlayVillainReturn() = default;

void OverlayVillainReturn::tickContents(double time, double dt) {
    using namespace story_scenery;
    if (cue(time, dt, 5.1)) showText(text(TXT_CUTSCENEPLANETEARTHDONE4X1), 5.0);
    // The villain's music plays on into the game.
    if (cue(time, dt, 11.1)) closeWipe();
    if (cue(time, dt, 12.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
