// The drawn body of a spaceship: the classic model's plain, cockpit and specular textures,
// up to three paint-job textures, seven paint-layer colours, the exhaust with its two colours,
// and a tilt that picks the frame of the body as the ship banks.
#pragma once

#include <cstdint>

#include "player/SpaceshipExhaust.h"
#include "render/Renderable.h"

class Skin;

class SpaceshipBody : public Renderable {
public:
    // The paint layers, in the order of the colours the ship takes.
    enum Layer : int32_t { LAYER_BODY, LAYER_COCKPIT, LAYER_FUSELAGE, LAYER_PODS, LAYER_WING, LAYER_SHINE1, LAYER_SHINE2 };
    static constexpr int32_t kLayerCount = 7;
    // The body frames of a tilt: 2n + 1, from full left bank to full right bank.
    static constexpr int32_t kTiltSteps = 4;
    static constexpr int32_t kFrameCount = 2 * kTiltSteps + 1;

    SpaceshipBody();
    ~SpaceshipBody() override;

    // Places the exhaust at the body's point (-14, 0, 0) with the body's rotation and ticks it,
    // then the children.
    void tick(double time, double dt) override;
    // The exhaust first, so that the flame lies behind the ship, then the layers, then the
    // children.
    void render() override;

    // The tilt clamped to [-1, 1] and the body frame it picks: mode 0 and 1 use the tilt
    // (frame round((tilt + 1) n)), mode 2 keeps the middle frame whatever the tilt.
    void setTilt(float tilt, int32_t mode);
    // How a body frame shows: the ship's pictures are drawn from above in level flight, so a
    // bank narrows the body across its heading (its local y) by the cosine of the roll; the
    // outermost frames roll by kMaxBank.
    static constexpr float kMaxBank = 0.61f; // 35 degrees
    static float bankScale(int32_t frame);
    // Seven layer colours (body, cockpit, fuselage, pods, wing, two shines) and the exhaust's two.
    void setPaintColours(uint32_t body, uint32_t cockpit, uint32_t fuselage, uint32_t pods, uint32_t wing,
                         uint32_t shine1, uint32_t shine2, uint32_t exhaust1, uint32_t exhaust2);

    int32_t modelKind = 1;
    float tilt = 0.0f;
    int32_t frame = kTiltSteps;
    uint32_t layerColours[kLayerCount] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                          0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    // The classic textures (plain, cockpit, specular) and the paint jobs (fuselage, pods,
    // wing); null where none is loaded.
    Skin* classicSkins[3] = {};
    Skin* paintjobSkins[3] = {};
    int32_t paintjobs[3] = {};
    SpaceshipExhaust* exhaust = nullptr; // owned; not in the tree
};
