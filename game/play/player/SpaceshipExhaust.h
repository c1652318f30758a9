// The engine flame of a ship: two flickering flame sprites stretched by the thrust, ten
// particles that stream backwards from the nozzle and fade, and air bubbles under water. The
// owner places and turns it every frame (its position and rotation are world values) and sets
// the thrust; the flame is scaled along x by the intensity and along y by the length. A local
// effect: its random numbers come from the shared generator; only its two colours travel.
#pragma once

#include <cstdint>
#include <memory>

#include "render/Renderable.h"

class ExhaustParticle;

class SpaceshipExhaust : public Renderable {
public:
    static constexpr int32_t kParticleCount = 10;
    static constexpr float kParticleRate = 1.3f; // phase per second: a life of about 0.77 s

    // The flame sprites "exhaustSpaceship:0" and ":1", the particles each with a random phase
    // and a first restart, white flames, then setThrust(16, 1) and resetParticles().
    SpaceshipExhaust();
    ~SpaceshipExhaust() override;

    // Flicker, the particles (at the full detail level only), the bubbles, then the children.
    void tick(double time, double dt) override;
    // Flame 1, flame 2, the particles in order, the bubbles.
    void render() override;
    // The base state, then both colours as raw words.
    void netSerializeState(Packet* packet) override;
    // The exhaust's own transform, which both flame sprites take as theirs.
    void updateVisuals() override;

    // Under water the flame shrinks (intensity / 8, length / 2); an intensity above 1 also
    // lengthens it.
    void setThrust(float length, float intensity);
    // Flame 1 and 2 take the colours; the particles take colour 2 a quarter towards white.
    void setColors(uint32_t colour1, uint32_t colour2);
    // Every particle hidden, with a new random phase; it shows again at its next restart.
    void resetParticles();
    // A new life: a random place across the flame, a direction backwards within +-pi/16, a
    // size and start alpha that fall off towards the flame's edges.
    void resetParticle(ExhaustParticle& particle);

    // Whether the running game shows its play field under water (no role, no game screen or
    // an open overlay: not under water).
    static bool isUnderWater();

    ExhaustParticle& particle(int32_t i) { return *particles_[size_t(i)]; }

    int32_t particleCount = kParticleCount;
    float intensity = 1.0f;
    float flameScale = 1.0f;
    float length = 16.0f;
    float particleTravel = 100.0f;
    float flickerIntensity = 1.0f;
    uint32_t colour1 = 0xFFFFFFFFu;
    uint32_t colour2 = 0xFFFFFFFFu;
    Renderable flame1;
    Renderable flame2;
    QovBase bubbleLayer;

private:
    std::unique_ptr<ExhaustParticle> particles_[kParticleCount];
};
