// The meal at the space burger.
#include "story/OverlayWinBurger.h"

#include "audio/Sound.h"
#include "fx/GameResources.h"
#include "fx/SpeechBubble.h"
#include "language/TextIds.h"
#include "player/SpaceshipModel.h"
#include "story/SpaceBurger.h"
#include "story/StoryScenery.h"
#include "world/GameObject.h"

namespace {

// The hero orders as he did at the start of the tale.
constexpr StoryOverlay::Line kWinBurgerLines[] = {
    {21.1, story_lines::S, TXT_CUTSCENEWIN3X1, 3.0},   {25.1, story_lines::S, TXT_CUTSCENEINTRO2X3, 4.0},
    {29.1, story_lines::S, TXT_CUTSCENEINTRO2X4, 3.0}, {32.1, story_lines::N, TXT_CUTSCENEWIN3X2, 4.0},
    {32.1, story_lines::S, TXT_CUTSCENEINTRO2X5, 3.0}, {35.1, story_lines::S, TXT_CUTSCENEINTRO2X6, 3.0},
    {36.1, story_lines::N, TXT_CUTSCENEWIN3X3, 4.0},   {39.1, story_lines::S, TXT_CUTSCENEINTRO2X7, 3.0},
    {40.1, story_lines::N, TXT_CUTSCENEWIN3X4, 4.0},   {50.1, story_lines::N, TXT_CUTSCENEWIN3X6, 4.0},
};

} // namespace

OverlayWinBurger::OverlayWinBurger() {
    using namespace story_scenery;
    const float w = float(halfWidth());
    addStarfield(scene);
    auto* burger = new SpaceBurger();
    burger->position = V3(2.25f * w, 0.0f, 0.0f);
    burger->updateVisuals();
    scene->addChild(burger);
    addShip(*this, 0.75f * w, 0.0f, 0.0f, 1.0f);
    jumpCamera(-w, 0.0f);
    speechBeep_ = findGameResource<Sound>(u"speechBeep");
}

OverlayWinBurger::~OverlayWinBurger() = default;

SpeechBubble* OverlayWinBurger::burgerSays(const WString& words, double seconds) {
    using namespace story_scenery;
    auto* bubble = new SpeechBubble(0, false);
    bubble->position = V3(float(3 * halfWidth() + 5), speakerShip->position.y + 20.0f, 0.0f);
    bubble->updateVisuals();
    bubble->setText(0.0f, words, seconds);
    scene->addChild(bubble);
    if (speechBeep_) playGlobalSound(speechBeep_, 1.0f);
    return bubble;
}

void OverlayWinBurger::tickContents(double time, double dt) {
    using namespace story_scenery;
    const int32_t w = halfWidth();
    SpaceshipModel* ship = speakerShip;
    if (cue(time, dt, 0.1)) {
        ship->moveTo(float(2 * w - 75), -50.0f, 0.0f, 4, 20.0);
        moveCamera(float(2 * w), 0.0f, 0.0f, 3, 20.0);
    }
    if (cue(time, dt, 16.1)) easeTo(ship->thrust, 0.25f, 0.25f, 3);
    speak(kWinBurgerLines, true, time, dt);
    if (cue(time, dt, 36.1)) moveCamera(float(4 * w), 0.0f, 0.0f, 6, 10.0);
    if (cue(time, dt, 46.1)) burgerSays(text(TXT_CUTSCENEWIN3X5), 4.0);
    if (cue(time, dt, 54.1)) fadeOutMusic();
    if (cue(time, dt, 58.1)) closing = true;
    StoryOverlay::tickContents(time, dt);
}
