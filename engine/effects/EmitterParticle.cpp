// Sprite-sheet particles.
#include "effects/EmitterParticle.h"

#include <cmath>

#include "effects/EffectRandom.h"
#include "math/Easing.h"
#include "render/Texture.h"

EmitterParticle::EmitterParticle(float x, float y, float z, float speed, float angle, float particleScale,
                                 uint32_t colour, Texture* sheet, double rate)
    : sheet(sheet), start(x, y, z), end(x + speed * std::cos(angle), y + speed * std::sin(angle), z), rate(rate) {
    color = colour;
    bSkipVisibility = true;
    rotation.z = effectRandom() * 2.0f * 3.14159265358979323846f;
    scale.x = scale.y = particleScale;
    updateVisuals();
}

EmitterParticle::~EmitterParticle() = default;

void EmitterParticle::tick(double time, double dt) {
    QovBase::tick(time, dt);
    const float t = float(rate * timeInState);
    if (t > 1.0f) {
        bDeleted = true;
        return;
    }
    const size_t frames = sheet ? sheet->skins.size() : 0;
    if (frames > 0) {
        const long frame = std::lround(t * float(frames - 1));
        if (frame >= 0 && size_t(frame) < frames && sheet->skins[size_t(frame)]) pSkin = sheet->skins[size_t(frame)].get();
    }
    interpolateVector(position, start, end, t, 3);
    updateVisuals();
}
