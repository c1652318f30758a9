// The credits at the end.
#include "story/OverlayWinCredits.h"

#include "audio/SoundStream.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "scene/TitleLogo.h"
#include "screens/ContextTextScroller.h"
#include "services/GameServices.h"
#include "story/StoryScenery.h"
#include "text/TextRenderable.h"
#include "wire/ResourceResolver.h"

OverlayWinCredits::OverlayWinCredits() {
    using namespace story_scenery;
    musicStream = findGameResource<SoundStream>(u"musicTheme");
    addStarfield(scene);
    jumpCamera(4.0f * float(halfWidth()), 0.0f);
}

OverlayWinCredits::~OverlayWinCredits() = default;

void OverlayWinCredits::tickContents(double time, double dt) {
    using namespace story_scenery;
    const float x = 4.0f * float(halfWidth());
    if (cue(time, dt, 2.0)) {
        auto* presented = new TextRenderable(x, 0.0f, 0.0f, text(TXT_FWPRESENTED), gameServices().font(FONT_MEDIUM),
                                             0xFFFFFFFFu);
        presented->flags = 0x10 | 0x04; // centred both ways
        presented->bShadow = false;
        presented->duration = 3.0;
        presented->fadeIn = 0.5;
        presented->fadeOut = 0.5;
        scene->addChild(presented);
    }
    // The logo's pictures must exist: runs without the program's data show none.
    if (cue(time, dt, 6.0) && ResourceResolver::installed()) {
        auto* logo = new TitleLogo();
        logo->position = V3(x, 0.0f, 0.0f);
        logo->fadeIn = 1.0;
        logo->fadeOut = 1.0;
        logo->duration = 10.0;
        logo->updateVisuals();
        scene->addChild(logo);
    }
    if (cue(time, dt, 18.0)) {
        scroller = new ContextTextScroller();
        scroller->addCredits();
        for (int32_t i = 0; i < 7; ++i) scroller->addLine(WString(), WString());
        scroller->addTitle(text(TXT_THEEND));
        addChild(scroller);
    }
    if (time > kShortest && scroller && !scroller->content->firstChild) closing = true;
    StoryOverlay::tickContents(time, dt);
}
