// A tough armoured sphere with three jet exhausts underneath: it follows its Navigator, fires
// a three-way spread of bolts every 3 to 5 seconds and gets more battered through three
// damage stages.
#pragma once

#include <array>
#include <memory>

#include "enemies/EnemyDamageStage.h"
#include "fx/particles/ExhaustEmitter.h"

class SoundGroup;
class Texture;

class Sphereship : public EnemyDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kStages = 3;
    static constexpr float kBoltSpeed = 256.0f;

    Sphereship();
    ~Sphereship() override;

    void tick(double time, double dt) override;
    // The two rear jets behind the ship, the centre jet over it.
    void render() override;
    // Health (planet + 10) x 500 and one circle of radius 30.
    void createNavigator() override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    void die(GameObject* killer) override;
    // Three bolts 120 degrees apart from one shared draw, on every side.
    void attack(float x, float y, float z, int32_t mode) override;
    void updateDamageLook() override;
    void onDamageStageChanged() override;

    static int32_t healthFor(int32_t planet) { return (planet + 10) * 500; }

    // The jets under the ship: 0 right rear, 1 left rear, 2 centre. Only where effects can show
    // (loaded sprites); moved and drawn on display sides only.
    std::array<std::unique_ptr<ExhaustEmitter>, 3> exhausts;

private:
    Texture* sheet_ = nullptr;
    SoundGroup* irons_ = nullptr;
};
