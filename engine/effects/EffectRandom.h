// The random draws of the local effects, all from the engine's shared generator: effects are
// decoration, never replicated, so they never draw from the peers' generator.
#pragma once

#include <cstdint>

class Renderable;
class Skin;
class Texture;

// One step of the shared generator as a fraction in [0, 1): (state >> 16) / 65536.
float effectRandom();

// The burst rule of every emitter: draws u1 then u2; the particle's angle spreads evenly over
// the cone, its speed over [speedMin, speedMax], slowed towards the cone's edges unless the
// cone is a full circle. The speed is the distance a particle travels in its life.
struct BurstParticle {
    float angle = 0.0f;
    float speed = 0.0f;
};
BurstParticle drawBurstParticle(float angle, float spread, float speedMin, float speedMax);

// The effects' sprites are resources of the program's own data: a missing one is fatal
// ("Could not find resource '%s'.").
Skin* requiredSkin(const char16_t* name);
Texture* requiredTexture(const char16_t* name);
