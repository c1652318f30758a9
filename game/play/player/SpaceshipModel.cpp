// The profile-painted spaceship of scenes.
#include "player/SpaceshipModel.h"

#include <cmath>

#include "fx/SpeechBubble.h"
#include "persistence/ProfileData.h"
#include "player/Spaceship.h"

SpaceshipModel::SpaceshipModel(const ProfileData* profile) : targetPosition(1, 1.0f) {
    Spaceship::loadClassicTextures(this, 0);
    if (!profile) return;
    const Spaceship::PaintRecord record = Spaceship::buildPaintRecord(*profile, false);
    applyPaintRecord(record.data());
}

SpaceshipModel::~SpaceshipModel() = default;

void SpaceshipModel::applyPaintRecord(const uint32_t* r) {
    const int32_t* w = Spaceship::kSentWords;
    setPaintColours(r[w[0]], r[w[1]], r[w[2]], r[w[3]], r[w[4]], r[w[5]], r[w[6]], r[w[7]], r[w[8]]);
    Spaceship::loadPaintjobTextures(this, int32_t(r[2]), int32_t(r[4]), int32_t(r[6]));
}

void SpaceshipModel::tick(double time, double dt) {
    targetPosition.tick(time, dt);
    heading.tick(time, dt);
    modelScale.tick(time, dt);
    thrust.tick(time, dt);

    position = targetPosition.value;
    const float r = heading.value;
    const float s = modelScale.value;
    rotation = V3(0.0f, 0.0f, r);
    scale = V3(s * (1.0f - 0.15f * std::fabs(std::sin(r))), s, 1.0f);
    updateVisuals();
    setTilt(0.0f, 2);
    if (exhaust) {
        if (modelKind == 1) exhaust->setThrust(32.0f, thrust.value);
        else if (modelKind == 2) exhaust->setThrust(64.0f, thrust.value);
    }
    if (auto* bubble = dynamic_cast<Renderable*>(speechBubble.getTarget())) {
        bubble->position = V3(std::trunc(position.x) + bubbleOffset[0], std::trunc(position.y) + bubbleOffset[1],
                              position.z + bubbleOffset[2]);
        bubble->updateVisuals();
    }
    SpaceshipBody::tick(time, dt);
}

void SpaceshipModel::moveTo(float x, float y, float z, int32_t type, double seconds) {
    targetPosition.start = targetPosition.value;
    targetPosition.target = V3(x, y, z);
    targetPosition.rate = float(1.0 / seconds);
    targetPosition.type = type;
    targetPosition.progress = 0.0f;
}

void SpaceshipModel::setPositionNow(float x, float y, float z) {
    targetPosition.value = targetPosition.start = targetPosition.target = V3(x, y, z);
    targetPosition.progress = 0.0f;
    Renderable::setPosition(x, y, z);
}

void SpaceshipModel::setRotation(float angle) { heading.setValue(angle); }
void SpaceshipModel::setScale(float s) { modelScale.setValue(s); }
void SpaceshipModel::setThrust(float t) { thrust.setValue(t); }
