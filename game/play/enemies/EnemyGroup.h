// An enemy whose children are its members: it moves them as one (its Navigator), counts the
// members that die in their order of joining and, once empty, pays the "Pecking order" bonus
// to every player when more than three died in order, then goes.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"

class EnemyGroup : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kBonusPerMember = 500;
    static constexpr int32_t kPeckingOrder = 0; // the bonus's number

    // Not counted, neither primary nor secondary.
    EnemyGroup();

    // Navigator, position and rotation (heading offset added unless tilt mode 6), the enemy's
    // tick; on the server, an empty group pays its bonus and goes.
    void tick(double time, double dt) override;
    void setDormant(bool dormant) override;
    void netSerializeState(Packet* packet) override;

    virtual bool isEmpty();
    // The first member dying counts; any other breaks the order.
    virtual void onMemberDied(Enemy* member);
    virtual void local_addMember(Enemy* member);
    // Call on every side.
    void addMember(Enemy* member);

    uint8_t bonusWhenCleared = 1;
    uint8_t deleteWhenEmpty = 1;
    float headingOffset = 0.0f;
    int32_t deadMembers = 0;
    uint8_t inOrder = 1;
    bool bBonusPaid = false;
};

QOV_DECLARE_RPC(EnemyGroupRpcAddMember, &EnemyGroup::local_addMember, RPC::BOTH_SIDES);
