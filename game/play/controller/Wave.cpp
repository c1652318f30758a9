// The wave base: replication, the end test, the start with its banner, the finish that
// empties the wave's layers, and the zone rings.
#include "controller/Wave.h"

#include <cmath>

#include "base/Fatal.h"
#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "fx/GameText.h"
#include "fx/WarningStrip.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsController.h"

QOV_RUNTIME_CLASS_ID(Wave, QovBase, class_ids::Wave)
QOV_RPC_CLASS(WaveRpcSetVariant, class_ids::WaveRpcSetVariant)
QOV_RPC_CLASS(WaveRpcOnStateChange, class_ids::WaveRpcOnStateChange)
QOV_RPC_CLASS(WaveRpcStartWave, class_ids::WaveRpcStartWave)
QOV_RPC_CLASS(WaveRpcCreateWave, class_ids::WaveRpcCreateWave)
QOV_RPC_CLASS(WaveRpcFinishWave, class_ids::WaveRpcFinishWave)
QOV_RPC_CLASS(WaveRpcShowZoneWarning, class_ids::WaveRpcShowZoneWarning)

Wave::Wave() = default;

Wave::~Wave() = default;

GameController* Wave::controller() { return GameController::current(); }

void Wave::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doBool(bBonusForfeited);
    packet->doBool(bBossWave);
    packet->doFloat(viewScale);
    packet->doFloat(scrollAngle);
    packet->doInt(musicTrack);
    packet->doInt(variant);
    if (packet->isWriting() || packet->hasError()) return;
    if (!std::isfinite(viewScale) || viewScale <= 0.0f || !std::isfinite(scrollAngle) || musicTrack < 0 ||
        musicTrack > 8)
        packet->setError();
}

// As the controller's: only the server announces a change, and its call runs everywhere.
void Wave::onStateChange() {
    const RoleClientScope scope;
    if (scope.isClient) return;
    syncState(state);
    rpcOnStateChange();
}

bool Wave::isFinished() {
    GameController* gc = controller();
    return !gc || (gc->primaryEnemyCount == 0 && gc->secondaryEnemyCount == 0);
}

void Wave::local_startWave() {
    GameController* gc = controller();
    const int32_t waveInPlanet = gc ? gc->waveInPlanet : 0;
    if (bBossWave) {
        starfieldSpeed = 0.0f;
        if (musicTrack == 0) musicTrack = 4;
    } else {
        starfieldSpeed = static_cast<float>(25 * (waveInPlanet + 1));
    }
    if (!gc) return;
    gc->setMessage(1, 0, 3.0f, formatString(gameText(TXT_WAVEX), gc->wave + 1));
    if (titleTextId != 0) gc->setMessage(2, titleTextId, 3.0f, WString());
    if (subtitleTextId != 0) gc->setMessage(3, subtitleTextId, 3.0f, WString());
}

bool WaveRpcCreateWave::isAcceptable() const { return target && target->getRuntimeClass() != &Wave::classRecord; }

void Wave::local_createWave() { QOV_ERROR(u"Attempt to create abstract wave."); }

void Wave::local_finishWave() {
    GameController* gc = controller();
    if (!gc) return;
    if (gc->waveLayerB) gc->waveLayerB->rpcDestroyChildren();
    if (gc->waveLayerA) gc->waveLayerA->rpcDestroyChildren();
}

void Wave::local_showZoneWarning(float x, float y, float radius, bool bSafe) {
    GameController* gc = controller();
    if (!gc || !gc->underEnemyLayer) return;
    const float wx = std::trunc(x), wy = std::trunc(y);
    WarningStrip* strip = bSafe ? static_cast<WarningStrip*>(new SafeZoneStrip(wx, wy, 0.0f, radius))
                                : static_cast<WarningStrip*>(new DangerZoneStrip(wx, wy, 0.0f, radius));
    gc->underEnemyLayer->addChild(strip);
}

void Wave::setVariant(int32_t v) { WaveRpcSetVariant::call(this, v); }
void Wave::rpcOnStateChange() { WaveRpcOnStateChange::call(this); }
void Wave::startWave() { WaveRpcStartWave::call(this); }
void Wave::createWave() { WaveRpcCreateWave::call(this); }
void Wave::finishWave() { WaveRpcFinishWave::call(this); }

void Wave::showZoneWarning(float x, float y, float /*z: not carried*/, float radius, bool bSafe) {
    WaveRpcShowZoneWarning::call(this, x, y, radius, bSafe);
}
