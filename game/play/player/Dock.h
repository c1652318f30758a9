// One of the ship's six satellite docks: a place at a fixed offset in the ship's frame that
// holds one satellite, ticks and draws it, and drops it once it is marked deleted. The ship
// builds its docks in its set-up on every side (so they have the same numbers everywhere),
// disables the extra ones whose docking-station extra is off, and each frame offers its free
// docks to the nearest free satellite; the server hands the satellite over when it lies
// inside the offered dock.
#pragma once

#include <cstdint>

#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "render/Renderable.h"

class PlayerInfo;
class PlayerObject;
class Satellite;
class Texture;

class Dock : public Renderable {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum Look : int32_t { LOOK_HIDDEN = 1, LOOK_SHOWN = 2, LOOK_HIGHLIGHTED = 3 };
    // A free satellite is offered a dock within this distance (squared: 22500).
    static constexpr float kOfferDistance = 150.0f;
    // The catch radius where the dock's sprite gives none (runs without resources).
    static constexpr float kCatchRadius = 16.0f;
    static constexpr float kTurnRate = 2.0f;
    // Medal tally entries counting the satellites a local game's players took (26 + type).
    static constexpr int32_t kSatelliteTallyBase = 26;

    Dock();
    ~Dock() override;

    // On the dock's place, the held satellite ticked (and dropped once marked deleted).
    void tick(double time, double dt) override;
    // The dock (when shown), then the held satellite.
    void render() override;
    // After the child list: kind, index, disabled, the player, the held satellite.
    void netSerializeState(Packet* packet) override;

    // Calls on every side.
    void setSatellite(Satellite* satellite);
    void setDisabled(bool disabled);
    void local_setSatellite(Satellite* satellite);
    void local_setDisabled(bool disabled) { bDisabled_ = disabled; }

    Satellite* getSatellite() const;
    bool isDisabled() const { return bDisabled_; }
    // Free, enabled, of the kind, and its "after" dock filled.
    bool isAvailableFor(const Satellite* satellite) const;
    // Whether the point lies inside the dock's catch radius.
    bool catches(float x, float y) const;
    void setLook(int32_t look);

    // The ship's part, on every side: its six docks built in its set-up (the disabled ones as
    // their extras say); each frame the offer to the nearest free satellite and (server) the
    // hand-over; releases of every satellite when the ship is destroyed (server).
    static void buildFor(PlayerObject* ship, QovBase* container, const bool (&disabled)[6]);
    static void tickShip(PlayerObject* ship, QovBase* container, double time, double dt);
    static void renderShip(QovBase* container);
    static void releaseAll(QovBase* container);

    int32_t dockKind = 1;
    int32_t index = 0;
    int32_t look = LOOK_HIDDEN;
    ReferenceLink player{this};
    ReferenceLink after{this};
    ReferenceLink satellite{this};
    ReferenceLink ship{this};
    Texture* sheet = nullptr;

private:
    bool bDisabled_ = false;
};

// DockRpcSetSatellite is declared with the satellite class, which it carries.
QOV_DECLARE_RPC(DockRpcSetDisabled, &Dock::local_setDisabled, RPC::BOTH_SIDES);
