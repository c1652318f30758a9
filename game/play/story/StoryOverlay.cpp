// The shared part of the story overlays: scene and text layers, narrator, speech bubbles,
// camera moves, music on activation and the screen wipe.
#include "story/StoryOverlay.h"

#include "audio/QovAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "camera/BlendingCamera.h"
#include "camera/CameraDisplay.h"
#include "camera/EasingCamera.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "fx/SpeechBubble.h"
#include "fx/TextBlock.h"
#include "player/SpaceshipModel.h"
#include "screens/IrisWipe.h"
#include "story/GalaxyBackdrop.h"
#include "story/StoryScenery.h"
#include "world/GameObject.h"

StoryOverlay::StoryOverlay() {
    scene = new QovBase();
    addChild(scene);
    textLayer = new Context();
    addChild(textLayer);
    const CameraDisplay& display = CameraDisplay::current();
    const int32_t halfHeight = display.screenHeight / 2;
    narrator = new TextBlock(findGameResource<FontQuad>(u"fontLarge"), 0.0f, float(10 - halfHeight), 0.0f, true,
                             TextBlock::CENTRE_LINES | TextBlock::RAISE_FULL);
    textLayer->addChild(narrator);
    narrator->wrapWidth = 0.9f * float(display.screenWidth);
    narrator->bRemoveWhenEmpty = false;
    speechBeep_ = findGameResource<Sound>(u"speechBeep");
    speechBeep2_ = findGameResource<Sound>(u"speechBeep2");
}

StoryOverlay::StoryOverlay(WithGalaxy) : StoryOverlay() { scene->addChild(new GalaxyBackdrop()); }

StoryOverlay::~StoryOverlay() = default;

void StoryOverlay::onActivate(bool first) {
    ContextBlender::onActivate(first);
    QovAudio* audio = QovAudio::installed();
    if (!musicStream || !audio || audio->pCurrentMusic == musicStream) return;
    audio->playMusic(musicStream);
}

void StoryOverlay::tickContents(double time, double dt) { ContextBlender::tickContents(time, dt); }

void StoryOverlay::moveCamera(float x, float y, float, int32_t curveType, double seconds) {
    BlendingCamera* camera = blendingCamera();
    if (!camera) return;
    auto* move = new EasingCamera(x, y, camera->position.z);
    move->curveType = curveType;
    move->duration = seconds;
    camera->addChild(move);
}

void StoryOverlay::showText(const WString& text, double seconds) {
    if (narrator) narrator->setText(text, seconds);
}

void StoryOverlay::say(bool mirrored, const WString& text, double seconds) {
    if (!speakerShip) return;
    showSpeech(speakerShip, mirrored, text, seconds);
    if (speechBeep_) playGlobalSound(speechBeep_, 1.0f);
}

float StoryOverlay::bubbleTextWidth(float bubbleX, bool mirrored, float left, float right, int32_t screenWidth) {
    float w = float(screenWidth / 3);
    if (mirrored) {
        if (bubbleX - w < left + 5.0f) w = bubbleX - (left + 5.0f);
    } else if (bubbleX + w > right - 5.0f) {
        w = (right - 5.0f) - bubbleX;
    }
    return w;
}

void StoryOverlay::showSpeech(SpaceshipModel* ship, bool mirrored, const WString& text, double seconds) {
    if (!ship) return;
    auto* bubble = new SpeechBubble(0, false);
    bubble->position = V3(mirrored ? -20.0f : 20.0f, 20.0f, 0.0f);
    if (mirrored) bubble->scale = V3(-1.0f, 1.0f, 1.0f);
    bubble->updateVisuals();
    float left = -400.0f, right = 400.0f;
    if (BlendingCamera* camera = blendingCamera()) {
        left = camera->position.x + camera->position.z;
        right = camera->position.x - camera->position.z;
    }
    const float bx = bubble->position.x + ship->position.x;
    bubble->setText(bubbleTextWidth(bx, mirrored, left, right, CameraDisplay::current().screenWidth), text, seconds);
    scene->addChild(bubble);
    ship->speechBubble.setTarget(bubble);
    ship->bubbleOffset[0] = bubble->position.x;
    ship->bubbleOffset[1] = bubble->position.y;
    ship->bubbleOffset[2] = bubble->position.z;
}

void StoryOverlay::fortuneTellerSay(bool mirrored, const WString& text, double seconds) {
    auto* bubble = new SpeechBubble(0, true);
    bubble->position = V3(-80.0f, 0.0f, 0.0f);
    bubble->updateVisuals();
    if (mirrored) {
        bubble->scale = V3(-1.0f, 1.0f, 1.0f);
        bubble->updateVisuals();
    }
    bubble->setText(0.0f, text, seconds);
    scene->addChild(bubble);
    if (speechBeep2_) playGlobalSound(speechBeep2_, 1.0f);
}

void StoryOverlay::speak(const Line* lines, size_t count, bool mirrored, double time, double dt) {
    for (size_t i = 0; i < count; ++i) {
        const Line& line = lines[i];
        if (!cue(time, dt, line.at)) continue;
        const WString words = story_scenery::text(line.textId);
        switch (line.voice) {
        case Voice::Narrator:
            showText(words, line.seconds);
            break;
        case Voice::Ship:
            say(mirrored, words, line.seconds);
            break;
        case Voice::FortuneTeller:
            fortuneTellerSay(mirrored, words, line.seconds);
            break;
        }
    }
}

void StoryOverlay::closeWipeAndFadeMusic() {
    closeWipe();
    story_scenery::fadeOutMusic();
}

void StoryOverlay::jumpCamera(float x, float y) {
    if (BlendingCamera* camera = blendingCamera()) camera->setPosition(x, y, camera->position.z);
}

IrisWipe* StoryOverlay::screenWipe() { return IrisWipe::screenStackWipe; }

void StoryOverlay::closeWipe() {
    if (IrisWipe* wipe = screenWipe()) wipe->target = 1.0f;
}
