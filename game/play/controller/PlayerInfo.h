// The replicated record of one player in a running game: who the player is and the counters
// the game core reads (score, lives, missiles, the out-of-lives flag). Every change travels as
// a call that runs on every side. The ship, the controls, kills, bonuses and chat come with
// the players' own work on this class.
//
// The root object makes one dummy record (DUMMY_PLAYER_ID) at the start of every game; the
// first player to join takes it over, and a player who leaves hands it back. Loops over
// players skip dummy records: a dummy neither blocks the loss of the game nor earns anything.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "object/QovBase.h"
#include "object/RpcCall.h"

class PlayerInfo : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr uint32_t DUMMY_PLAYER_ID = 0xFEFDFCFBu;
    // Names longer than this are cut by the sender: a system line "name: text" must fit a
    // message line (256) with the chat text (40) and ": ".
    static constexpr int32_t kMaxNameLength = 256 - 42;

    // After the child list: player id (raw), number, name, score, lives, missiles, out of lives.
    void netSerializeState(Packet* packet) override;

    void construct(uint32_t playerId, int32_t playerNumber, const WString& name);
    virtual void local_construct(uint32_t playerId, int32_t playerNumber, const RpcText<kMaxNameLength>& name);
    void setIdentity(uint32_t playerId, const WString& name);
    void local_setIdentity(uint32_t playerId, const RpcText<kMaxNameLength>& name);
    // Lives at or below 0 leave the player out of lives.
    void setLives(int32_t lives);
    void local_setLives(int32_t lives);
    void setMissiles(int32_t missiles);
    void local_setMissiles(int32_t missiles);
    void addScore(int32_t points);
    void local_addScore(int32_t points);

    bool isDummy() const { return playerId == DUMMY_PLAYER_ID; }

    uint32_t playerId = DUMMY_PLAYER_ID;
    int32_t playerNumber = 0;
    WString name;
    int32_t score = 0;
    int32_t lives = 5;
    int32_t missiles = 0;
    bool bOutOfLives = false;
};

QOV_DECLARE_RPC(PlayerInfoRpcConstruct, &PlayerInfo::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetIdentity, &PlayerInfo::local_setIdentity, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetLives, &PlayerInfo::local_setLives, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetMissiles, &PlayerInfo::local_setMissiles, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcAddScore, &PlayerInfo::local_addScore, RPC::BOTH_SIDES);
