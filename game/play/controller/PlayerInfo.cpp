// Player records: identity and the counters the game core reads.
#include "controller/PlayerInfo.h"

#include "wire/Packet.h"
#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(PlayerInfo, QovBase, class_ids::PlayerInfo)
QOV_RPC_CLASS(PlayerInfoRpcConstruct, class_ids::PlayerInfoRpcConstruct)
QOV_RPC_CLASS(PlayerInfoRpcSetIdentity, class_ids::PlayerInfoRpcSetIdentity)
QOV_RPC_CLASS(PlayerInfoRpcSetLives, class_ids::PlayerInfoRpcSetLives)
QOV_RPC_CLASS(PlayerInfoRpcSetMissiles, class_ids::PlayerInfoRpcSetMissiles)
QOV_RPC_CLASS(PlayerInfoRpcAddScore, class_ids::PlayerInfoRpcAddScore)

void PlayerInfo::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doRawU32(playerId);
    packet->doInt(playerNumber);
    packet->doUString(name, kMaxNameLength);
    packet->doInt(score);
    packet->doInt(lives);
    packet->doInt(missiles);
    packet->doBool(bOutOfLives);
}

void PlayerInfo::construct(uint32_t id, int32_t number, const WString& playerName) {
    PlayerInfoRpcConstruct::call(this, id, number, RpcText<kMaxNameLength>(playerName));
}

void PlayerInfo::local_construct(uint32_t id, int32_t number, const RpcText<kMaxNameLength>& playerName) {
    playerId = id;
    playerNumber = number;
    name = playerName.text;
}

void PlayerInfo::setIdentity(uint32_t id, const WString& playerName) {
    PlayerInfoRpcSetIdentity::call(this, id, RpcText<kMaxNameLength>(playerName));
}

void PlayerInfo::local_setIdentity(uint32_t id, const RpcText<kMaxNameLength>& playerName) {
    playerId = id;
    name = playerName.text;
}

void PlayerInfo::setLives(int32_t n) { PlayerInfoRpcSetLives::call(this, n); }

void PlayerInfo::local_setLives(int32_t n) {
    lives = n > 0 ? n : 0;
    bOutOfLives = n <= 0;
}

void PlayerInfo::setMissiles(int32_t n) { PlayerInfoRpcSetMissiles::call(this, n); }

void PlayerInfo::local_setMissiles(int32_t n) { missiles = n > 0 ? n : 0; }

void PlayerInfo::addScore(int32_t points) { PlayerInfoRpcAddScore::call(this, points); }

void PlayerInfo::local_addScore(int32_t points) {
    // The dummy record earns nothing.
    if (isDummy()) return;
    score += points;
}
