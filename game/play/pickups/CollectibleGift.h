// The weapon gift box: carries one of the thirteen weapon types, shown by its box and bow
// colours. Collecting it switches the ship to that weapon, one power level higher when it is
// the weapon the ship already carries. Drifts against the scroll direction without gravity;
// the server removes it once it has left the screen moving away.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/RpcCall.h"
#include "pickups/Collectible.h"

class CollectibleGift : public Collectible {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kWeaponTypes = 13;
    static constexpr int32_t kNoKind = 13;
    static const uint32_t kBoxColours[kWeaponTypes];
    static const uint32_t kBowColours[kWeaponTypes];

    CollectibleGift();
    ~CollectibleGift() override;
    void tick(double time, double dt) override;
    // The box, then the bow over it.
    void render() override;
    // After Collectible's: the kind (outside 0..12 the state fails), velocity x and y.
    void netSerializeState(Packet* packet) override;
    // The colours of the kind; fatal for a kind outside the table.
    void netPostReplicate() override;
    void collect(CollisionCircle* circle) override;

    // Call on every side: the kind, the place and the drift.
    void construct(int32_t kind, float x, float y, float z);
    void local_construct(int32_t kind, const RpcPosition& at);

    // The drift of gifts and atoms, drawn on every side: against the scroll direction the
    // game is heading for, 50 to 100 units per second.
    static V3 drift();
    // The server's removal of a drifting pickup that has left the screen moving away.
    static void removeWhenGone(Collectible* pickup, const V3& velocity);
    // A weapon change's bonuses: bonus 3 when the level lands exactly on 20.
    static constexpr int32_t kTopLevel = 20;

    Texture* boxTexture = nullptr;
    Texture* bowTexture = nullptr;
    Renderable bow;
    float phase = 0.0f;
    int32_t kind = kNoKind;
    V3 velocity;
};

class CollectibleGiftRpcConstruct final
    : public RpcCall<CollectibleGiftRpcConstruct, &CollectibleGift::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Weapon types 0 to 12 only.
    bool isAcceptable() const override;
};
