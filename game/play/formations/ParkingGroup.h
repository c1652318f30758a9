// The common part of the generators and the spawner: a group that holds a supply of
// ready-made enemies back, parked in a registered container outside the object tree where
// they are neither ticked nor drawn nor hit, and lets them into play one by one on the server,
// first parked first. A released enemy becomes an ordinary member of the group.
#pragma once

#include <cstdint>

#include "enemies/EnemyGroup.h"
#include "object/ReferenceLink.h"

class ParkingGroup : public EnemyGroup {
public:
    // Destroys the container (the network delete, with the enemies still parked in it).
    ~ParkingGroup() override;

    // The group's state, then the container as an object pointer.
    void netSerializeState(Packet* packet) override;
    // Its own flag and every member's; sleep also reaches every parked enemy (waking does not:
    // a parked enemy wakes when it is released).
    void setDormant(bool dormant) override;
    // No member and nothing parked.
    bool isEmpty() override;
    // Parks the enemy (the container must exist: the set-up call comes first; without it the
    // enemy is left where it is).
    void local_addMember(Enemy* member) override;

    QovBase* getContainer() const { return container_.getTarget(); }
    // The enemies in the container (one marked deleted but not yet removed counts too).
    int32_t parkedCount() const;
    // Adds the group to the frame's primary count while anything is parked, so that the wave
    // waits for every enemy it holds.
    void countParked();

protected:
    // In a set-up body that runs on every side: each side makes and numbers its own.
    void createContainer();
    // Server: the first parked enemy, or null.
    Enemy* firstParked() const;
    // Server: takes the enemy out of the container, wakes it and makes it a member; every step
    // is a call on every side.
    void release(Enemy* enemy);

private:
    // Cleared when the role that ends deletes the loose container first.
    ReferenceLink container_{this};
};
