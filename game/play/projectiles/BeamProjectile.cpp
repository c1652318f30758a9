// Timed beams.
#include "projectiles/BeamProjectile.h"

#include <algorithm>

#include "base/Fatal.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"

BeamProjectile::BeamProjectile() { bDestroyOnHit = false; }

BeamProjectile::~BeamProjectile() = default;

float BeamProjectile::fadeIn(float p, double f) { return f > 0.0 ? std::clamp(float(p / f), 0.0f, 1.0f) : 1.0f; }

float BeamProjectile::fadeOut(float p, double f) {
    return f > 0.0 ? std::clamp(float((p - (1.0 - f)) / f), 0.0f, 1.0f) : (p > 1.0f ? 1.0f : 0.0f);
}

void BeamProjectile::start(QovBase* emitter, const V3& at, double r, double f) {
    setPlayerOwner(nullptr);
    source.setTarget(emitter);
    position = at;
    updateVisuals();
    rate = r;
    fade = f;
    soundSource.play(sound, position.x, position.y, position.z, soundSpeed, 1.0f, rate > 0.0 ? fade / rate : 0.0);
}

float BeamProjectile::advance(double dt) {
    const float before = progress;
    progress += float(rate * dt);
    return before;
}

bool BeamProjectile::endsNow() {
    if (progress < 1.0f && source.getTarget()) return false;
    bDeleted = true;
    return true;
}

void BeamProjectile::fadeSoundOnClose(float before) {
    const double closing = 1.0 - fade;
    if (before < closing && progress >= closing && soundSource.channel())
        soundSource.stop(rate > 0.0 ? fade / rate : 0.0);
}

void BeamProjectile::serializeLife(Packet* packet) {
    packet->doHalf(progress);
    for (double* v : {&rate, &fade}) {
        float f = static_cast<float>(*v);
        packet->doHalf(f);
        if (!packet->isWriting()) *v = f;
    }
}

bool BeamProjectile::hasRefQuad() const {
    // Runs without the program's resources (tests, tools) have no sprites at all.
    if (!pRefQuad && ResourceResolver::installed()) QOV_ASSERT_TEXT(false, u"classprop_pRefQuad!=NULL");
    return pRefQuad != nullptr;
}
