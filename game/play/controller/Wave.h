// The script of one attack wave: every wave of the game is an object of a Wave subclass. The
// base holds what every wave shares (titles, the view scale, scroll direction, starfield speed
// and music it asks for, its bonus flags, its variant and its end test) and the calls through
// which the controller's states start it, let it build its objects and finish it on every side.
//
// The contract of a wave class: its default constructor sets its titles and flags; it
// overrides local_createWave, which runs on every side and builds the wave into the
// controller's layers (chiefly waveLayerA and waveLayerB, which local_finishWave empties);
// it may override local_startWave (calling the base first, or after setting bBossWave),
// isFinished, local_onStateChange, tick, local_finishWave and netSerializeState (each calling
// the base).
#pragma once

#include <cstdint>

#include "object/QovBase.h"
#include "object/RpcCall.h"

class GameController;

class Wave : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    Wave();
    ~Wave() override;

    // After the child list: bBonusForfeited, bBossWave, viewScale and scrollAngle (raw 32
    // bits), musicTrack, variant.
    void netSerializeState(Packet* packet) override;
    // Sends the state sync and the call that runs local_onStateChange on every side.
    void onStateChange() override;

    // True while no enemy counted itself this frame (both of the controller's counts are 0).
    virtual bool isFinished();
    virtual void local_setVariant(int32_t v) { variant = v; }
    virtual void local_onStateChange() {}
    // Starfield speed and boss music, then the wave banner and the titles.
    virtual void local_startWave();
    // Fatal in the base ("Attempt to create abstract wave.").
    virtual void local_createWave();
    // Empties waveLayerB and then waveLayerA on every side.
    virtual void local_finishWave();
    // On clients: a ring marking a safe or dangerous zone of the given radius around (x, y).
    virtual void local_showZoneWarning(float x, float y, float radius, bool bSafe);

    // Calls on every side (showZoneWarning: clients only).
    void setVariant(int32_t v);
    void rpcOnStateChange();
    void startWave();
    void createWave();
    void finishWave();
    void showZoneWarning(float x, float y, float z, float radius, bool bSafe);

    // The running role's game controller (null without one).
    static GameController* controller();

    int32_t titleTextId = 0;
    int32_t subtitleTextId = 0;
    bool bAllKilledBonus = false;
    bool bBonusForfeited = false;
    bool bBossWave = false;
    float viewScale = 1.0f;
    float starfieldSpeed = 0.0f;
    float scrollAngle = 1.5707963705062866f; // pi / 2
    int32_t musicTrack = 0;
    int32_t variant = 0;
};

QOV_DECLARE_RPC(WaveRpcSetVariant, &Wave::local_setVariant, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(WaveRpcOnStateChange, &Wave::local_onStateChange, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(WaveRpcStartWave, &Wave::local_startWave, RPC::BOTH_SIDES);
// The wave base builds nothing (its own build is a fault of the sender's wave table): a peer's
// build call for a bare wave drops the message.
class WaveRpcCreateWave final : public RpcCall<WaveRpcCreateWave, &Wave::local_createWave, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(WaveRpcFinishWave, &Wave::local_finishWave, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(WaveRpcShowZoneWarning, &Wave::local_showZoneWarning, RPC::CLIENTS_ONLY);
