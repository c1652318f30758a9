// A small replicated game for the replication tests: a root that creates objects in
// server-only code and inside calls that run on every side (drawing shared random numbers),
// a client request, a clients-only notice, and a structural dump that must come out the same
// on every side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/Client.h"
#include "net/NetRoot.h"
#include "net/Server.h"
#include "object/RpcCall.h"

class ReplicaThing : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Children, then value, weight (exact), owner, state and pending state.
    void netSerializeState(Packet* packet) override;
    void netPostReplicate() override;
    void netPostReplicate2() override;
    // "value", "weight" and "owner" after the base's: what stored snapshots carry.
    void addPropertiesTo(PropertyContainer* container) override;
    void onStateChange() override { ++stateChanges; }

    void grow(int32_t by, float factor);
    void local_grow(int32_t by, float factor);
    // A probe whose call classes differ only in their sides (decision tables).
    void local_probe(int32_t mark);

    int32_t value = 0;
    float weight = 1.0f;
    QovBase* owner = nullptr;
    int32_t postReplicates = 0;
    int32_t postReplicates2 = 0;
    int32_t probes = 0;
    int32_t stateChanges = 0;
};

// The UIDs of every replica object whose netPostReplicate ran, in order.
std::vector<int32_t>& postReplicateLog();
QOV_DECLARE_RPC(ReplicaThingRpcGrow, &ReplicaThing::local_grow, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(ReplicaProbeBoth, &ReplicaThing::local_probe, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(ReplicaProbeClients, &ReplicaThing::local_probe, RPC::CLIENTS_ONLY);
QOV_DECLARE_RPC(ReplicaProbeServer, &ReplicaThing::local_probe, RPC::ON_SERVER);
QOV_DECLARE_RPC(ReplicaProbeRequest, &ReplicaThing::local_probe, RPC::CLIENT_REQUEST);

class ReplicaRoot : public NetRoot {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Server only: two objects numbered by the server (sent as creation commands) and
    // hung under the root by a call.
    void start() override;
    void server_playerConnected(Node* peer) override;
    void netPostReplicate() override { postReplicateLog().push_back(objectUID); }
    // Server only: waves made by calls on every side, and now and then one object made by
    // the server alone.
    void tick(double time, double dt) override;

    void spawnWave(int32_t count);
    void local_spawnWave(int32_t count);
    // A client's request: the server grows the named object on every side.
    void requestBoost(ReplicaThing* thing);
    void local_requestBoost(ReplicaThing* thing);
    void notice(const WString& text);
    void local_notice(const WString& text);

    // Server-side choices stop after this many frames, so both sides can settle.
    int32_t activeFrames = 60;
    int32_t serverFrames = 0;
    std::vector<WString> notices;
    std::vector<Node*> boostSenders;
};
QOV_DECLARE_RPC(ReplicaRootRpcSpawnWave, &ReplicaRoot::local_spawnWave, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(ReplicaRootRpcRequestBoost, &ReplicaRoot::local_requestBoost, RPC::CLIENT_REQUEST);
QOV_DECLARE_RPC(ReplicaRootRpcNotice, &ReplicaRoot::local_notice, RPC::CLIENTS_ONLY);

class ReplicaServer : public Server {
public:
    explicit ReplicaServer(int32_t gameType = GAME_LAN, double tickInterval = 0.001)
        : Server(gameType, 4, u"RaxVesperil", 5.05, u"host", tickInterval) {}
    NetRoot* createRootObject() override { return new ReplicaRoot(); }
};

class ReplicaClient : public Client {
public:
    explicit ReplicaClient(int32_t gameType = GAME_LAN, double tickInterval = 0.001)
        : Client(gameType, u"RaxVesperil", 5.05, u"Pilot", tickInterval) {}
};

// One line per registered object in UID order: class, UID, parent UID, state, the pending
// state, and the object's state bytes as the initial state would send them.
std::vector<std::string> dumpRole(NetRole& role);

// Fails the running test with the first difference of the two roles' lockstep audits (both
// must have it on), once the client has taken in everything.
void expectLockstep(NetRole& server, NetRole& client);
