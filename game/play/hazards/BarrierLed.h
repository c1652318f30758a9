// The bar barriers: a fixed sprite with a strip of damage lights over it that shows the stage
// by its frame and by a colour running from green over yellow to red. The kinds differ in
// sprite, health, sound pitch, light size, points, drop chance and circles.
#pragma once

#include <cstdint>

#include "hazards/BarrierBase.h"
#include "render/Renderable.h"

class Texture;

class BarrierLed : public BarrierBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The stand-in sheet of lights has this many frames; a run without resources uses it too.
    static constexpr int32_t kDefaultLedStages = 4;

    struct Kind {
        int32_t sprite; // frame of "barrier5"
        int32_t baseHealth;
        float hitPitchOffset;
        float ledScale;
        int32_t points;
        float powerUpChance;
        Circle circles[3];
    };
    static const Kind kKinds[5];

    // The kind's numbers; one stage per frame of "barrier5damageLeds".
    explicit BarrierLed(const Kind& kind = kKinds[0]);
    ~BarrierLed() override;

    // The barrier, then its lights.
    void render() override;
    // The sprite (bent when set), the lights' frame and colour.
    void updateDamageLook() override;

    // Call on every side (the class's own copy of the set-up call); the body is the
    // barriers' (named here so that the call reaches only this family).
    void local_setup(QovBase* link, float healthFactor, float scale, float bend, float angleOffset) override {
        BarrierBase::local_setup(link, healthFactor, scale, bend, angleOffset);
    }
    void setup(QovBase* link, float healthFactor, float scale, float bend, float angleOffset);

    // The lights' colour at a stage: green, yellow at the middle stage, red at the last; one
    // stage alone is green.
    static uint32_t ledColor(int32_t stage, int32_t stages);

    Quad* barrierSprite = nullptr;
    float ledScale = 1.0f;
    Texture* damageLeds = nullptr;
    Renderable led;

protected:
    int32_t circles(Circle (&out)[3]) const override;
    void placeParts(float a) override;
    void explode(float s) override;

private:
    const Kind* kind_;
};

QOV_DECLARE_RPC(BarrierLedRpcSetup, &BarrierLed::local_setup, RPC::BOTH_SIDES);
