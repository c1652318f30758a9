// A step that makes its enemy attack once, where the previous step left it: the attack call
// runs on every side when the server starts the command, which then ends at once.
#pragma once

#include <cstdint>

#include "enemies/nav/NavCommand.h"

class NavAttack : public NavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    NavAttack() { duration = 0.0; }
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;
    // Calls on every side (two names for the same set-up).
    void setup(int32_t word);
    void setAttackType(int32_t word) { setup(word); }
    void local_setup(int32_t word) { attackWord = word; }

    int32_t attackWord = 0;
};

// The same command under its other name.
class NavFireAttack final : public NavAttack {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};

QOV_DECLARE_RPC(NavAttackRpcSetup, &NavAttack::local_setup, RPC::BOTH_SIDES);
