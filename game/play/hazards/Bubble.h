// A soap-bubble shield that a wave hangs on its enemies: shots only make it wobble, it pops
// and forms again on a timer, and it bursts for good once the object inside it (or the second
// object it is chained to) is gone. It counts for nothing: no kill, no points, no drops.
#pragma once

#include "enemies/Enemy.h"
#include "interpolation/InterpolatedValue.h"
#include "object/ReferenceLink.h"

class Bubble : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum { STATE_WHOLE = 0, STATE_POPPED = 1 };
    // The sprite's width where it is not loaded.
    static constexpr float kDefaultWidth = 128.0f;

    Bubble();
    ~Bubble() override;

    // After the enemy's: state, coming state, time in state, both objects, the chained flag,
    // the two times and the scale.
    void netSerializeState(Packet* packet) override;
    void netPostReplicate() override;
    void tick(double time, double dt) override;
    void local_onStateChange() override;
    void onHitEffect(GameObject* attacker, float x, float y, float z) override;
    void die(GameObject* killer) override;

    // Call on every side: the content, the chained object (or null), the radius, the first
    // pop delay and the two times.
    void construct(GameObject* content, GameObject* chained, float radius, double firstPopDelay, double visibleTime,
                   double poppedTime);
    void local_construct(GameObject* content, GameObject* chained, float radius, double firstPopDelay,
                         double visibleTime, double poppedTime);

    // The squash factor of a wobble strength: 1 + 0.1 w sin(32 w).
    static float squash(float wobble);

    ReferenceLink content;
    ReferenceLink chainLink;
    bool bChained = false;
    InterpolatedValue wobble{0.0f, 1.0f, 1, true};
    double visibleTime = 0.0;
    double poppedTime = 0.0;
    float bubbleScale = 0.0f;

private:
    float spriteWidth() const;
    bool dieSent_ = false;
};

QOV_DECLARE_RPC(BubbleRpcConstruct, &Bubble::local_construct, RPC::BOTH_SIDES);
