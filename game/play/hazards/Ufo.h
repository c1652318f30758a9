// The common base of the piloted flying saucers: a pilot sprite per damage stage (chosen by
// the subclass) under an animated hull, gentle rocking, an engine hum, two damage stages (the
// dome shatters) and a falling wreck when it is shot down.
#pragma once

#include "enemies/EnemyDamageStage.h"
#include "fx/SoundSource.h"
#include "render/Renderable.h"

class Skin;
class SoundGroup;
class Texture;

class Ufo : public EnemyDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    Ufo();
    ~Ufo() override;

    void tick(double time, double dt) override;
    // The pilot, then the hull over it.
    void render() override;
    // The enemy's Navigator and one circle of radius 25; subclasses then set the health.
    void createNavigator() override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death; the server throws the wreck out of the saucer's top (dormant at
    // first, among the pending objects).
    void die(GameObject* killer) override;
    void updateDamageLook() override;
    void onDamageStageChanged() override;

    // The hull frame of a phase among n frames (0 without frames).
    static int32_t frameIndex(float phase, int32_t frames);
    // The phase moved on by 8 per second, wrapped into [0, 1).
    static float advancePhase(float phase, double dt);
    // The base angle of a Navigator's tilt: less pi/2 in tilt modes 5 and 7.
    static float baseAngle(float tilt, int32_t tiltMode);
    // The rocking amplitude of a damage stage.
    static float rockingAmplitude(int32_t stage) { return stage == 0 ? 0.02f : 0.08f; }

    Skin* stageSkins[2] = {nullptr, nullptr};
    Texture* saucerSheet = nullptr;
    SoundSource engineSound;
    Renderable saucer;
    float saucerPhase = 0.0f;

protected:
    // The set-up the saucers with an armed pilot share (the firing pilots and the egg dropper):
    // the two damage stages' pilot skins, an attack every 5 to 20 seconds, their points, the
    // damage they resist and take, and their drops.
    void setUpArmedPilot(const char16_t* firstStage, const char16_t* secondStage, int32_t worth);
    // The local point (0, 10) of the saucer in the world: where a pilot bails out.
    V3 domePoint();
    // Server: a pilot enemy bails out at the dome (registered, pending, tilt 1, loop 2) and
    // flies to a random point of the screen.
    void bailOut(Enemy* pilot);
    // Server: the pilot's looks, set after it is pending and before it flies.
    virtual void dressPilot(Enemy* pilot);

    SoundGroup* ricochets_ = nullptr;
    SoundGroup* impacts_ = nullptr;
};
