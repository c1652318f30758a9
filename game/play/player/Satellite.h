// A satellite: an add-on pod that a ship can carry beside its main weapon. Free satellites
// (from boss deaths and the safebox) drift and bounce inside the visible area for 15 s; a
// ship's empty dock that comes near one takes it. Installed, the satellite follows its dock
// with a smoothed glide, is ticked and drawn by the dock, and (the armed kinds) fires on its
// player's satellite-fire button until its ammunition is spent. A dock that takes another
// satellite, or a ship that is destroyed, releases it: it is thrown off and free again.
//
// Free satellites live in the game's satellite layer (the ships' attachments layer); an
// installed one is held by its dock and is no tree child. The server decides the bounces, the
// lifetime and the release throw (sent as setMotion); the glow and effects are the clients'.
#pragma once

#include <cstdint>
#include <memory>

#include "interpolation/InterpolatedValue.h"
#include "interpolation/InterpolatedVector.h"
#include "math/V3.h"
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "player/Dock.h"
#include "world/GameObject.h"

class GameController;
class PlayerObject;
class WobbleSprite;

class Satellite : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kTypes = 4;
    static constexpr int32_t kNoType = 4;
    static constexpr double kFreeLifetime = 15.0;
    static constexpr uint32_t kGlowColour = 0xFFFF4000u;

    Satellite();
    ~Satellite() override;

    // A new, unregistered satellite of a type: 0 microgun, 1 flamethrower, 2 flugun, 3 rocket;
    // fatal for any other ("Unknown Satellite type.").
    static Satellite* createByType(int32_t type);
    // The whole creation on the server (also inside a call on every side): registered,
    // constructed at the point, post-replicated, put in the satellite layer.
    static Satellite* spawn(int32_t type, float x, float y);
    // The game's satellite layer (null outside a game).
    static QovBase* satelliteLayer(GameController* game);

    // Facing the scroll direction; installed: on the dock with the recoil; free: the drift,
    // then (server) the bounces and the lifetime.
    void tick(double time, double dt) override;
    // Free: the glow, then the satellite.
    void render() override;
    // After GameObject's: state, coming state, time in state, the dock, the glide, velocity.
    void netSerializeState(Packet* packet) override;

    // Calls on every side.
    void construct(float x, float y, float z);
    void install(Dock* dock);
    void setMotion(const V3& at, const V3& v);
    void recoil(float offset, float rate);
    void vanish();
    virtual void local_construct(const RpcPosition& at);
    virtual void local_install(Dock* dock);
    void local_setMotion(const RpcPosition& at, const RpcPosition& v);
    void local_recoil(float offset, float rate);
    void local_vanish();

    Dock* getDock() const;
    bool isInstalled() const { return getDock() != nullptr; }
    // The ship of the satellite's player (installed satellites), or null.
    PlayerObject* ownerShip() const;

    uint32_t dockKind = 0;
    int32_t satelliteType = kNoType;
    ReferenceLink dock{this};
    InterpolatedVector follow{3, 1.0f};
    InterpolatedValue recoilValue{0.0f, 1.0f, 3, true, false};
    V3 velocity;
    double lifetime = kFreeLifetime;
    std::unique_ptr<WobbleSprite> glow; // null without resources
};

QOV_DECLARE_RPC(SatelliteRpcConstruct, &Satellite::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SatelliteRpcInstall, &Satellite::local_install, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SatelliteRpcSetMotion, &Satellite::local_setMotion, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SatelliteRpcRecoil, &Satellite::local_recoil, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SatelliteRpcVanish, &Satellite::local_vanish, RPC::BOTH_SIDES);
// The dock's call carries a satellite, so it is declared where both classes are complete.
QOV_DECLARE_RPC(DockRpcSetSatellite, &Dock::local_setSatellite, RPC::BOTH_SIDES);
