// A solo game for the ship and weapon tests: PlayFixture with the player's input (fire on
// Space, missile on Enter by the default bindings), still targets that count the damage they
// take, and helpers to reach the player's record and ship on either side.
#pragma once

#include <memory>
#include <vector>

#include "PlayFixture.h"
#include "config/MemoryIniFile.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "files/MemoryBlock.h"
#include "input/InputEngineState.h"
#include "input/QovInput.h"
#include "object/RoleClientScope.h"
#include "plat/KeyCodes.h"
#include "player/PlayerObject.h"

// An enemy that stands where it is put and remembers who hurt it.
class ShipTestTarget final : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void tick(double time, double dt) override;
    int32_t damage(GameObject* source, int32_t amount, uint32_t types, bool capped, float x, float y, float z,
                   CollisionCircle* circle) override;
    int32_t taken = 0;
    int32_t hits = 0;
    QovBase* lastShooter = nullptr; // the player owner of the last source that hurt it
};

class ShipFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        inputState.config = &inputConfig;
        input = std::make_unique<QovInput>(inputState);
    }
    void TearDown() override {
        PlayFixture::TearDown();
        input.reset();
    }

    PlayerInfo* playerOf(NetRole& role) { return rootOf(role)->players().at(0); }
    PlayerObject* shipOf(NetRole& role) { return dynamic_cast<PlayerObject*>(playerOf(role)->getShip()); }
    // The object of that number on a side, of the class asked for (null: none or another).
    template <class T> static T* byUid(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    template <class T> static int count(NetRole& role) {
        int n = 0;
        for (const auto& entry : role.objectMap) n += dynamic_cast<T*>(entry.second) != nullptr;
        return n;
    }

    // Server: a still target at (x, y) with one circle and that much health; its number.
    int32_t placeTarget(float x, float y, float radius, int32_t health);
    // The keys held from now on (empty: none).
    void hold(std::vector<uint8_t> keys) {
        session->setControls([keys](int64_t) {
            SoloControls c;
            c.keysHeld = keys;
            return c;
        });
    }

    MemoryIniFile inputConfig{MemoryBlock()};
    InputEngineState inputState;
    std::unique_ptr<QovInput> input;
};
