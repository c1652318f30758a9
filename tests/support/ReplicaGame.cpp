// The replication tests' game.
#include "ReplicaGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "FatalTrap.h"
#include "base/SharedRandom.h"
#include "net/LockstepCheck.h"
#include "net/RoleRunningScope.h"
#include "object/RoleClientScope.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"

QOV_RUNTIME_CLASS(ReplicaThing, QovBase, &qovFactory<ReplicaThing>)
QOV_RUNTIME_CLASS(ReplicaRoot, NetRoot, &qovFactory<ReplicaRoot>)
QOV_RPC_CLASS(ReplicaThingRpcGrow, 0x7E570001)
QOV_RPC_CLASS(ReplicaProbeBoth, 0x7E570002)
QOV_RPC_CLASS(ReplicaProbeClients, 0x7E570003)
QOV_RPC_CLASS(ReplicaProbeServer, 0x7E570004)
QOV_RPC_CLASS(ReplicaProbeRequest, 0x7E570005)
QOV_RPC_CLASS(ReplicaRootRpcSpawnWave, 0x7E570006)
QOV_RPC_CLASS(ReplicaRootRpcRequestBoost, 0x7E570007)
QOV_RPC_CLASS(ReplicaRootRpcNotice, 0x7E570008)

std::vector<int32_t>& postReplicateLog() {
    static std::vector<int32_t> log;
    return log;
}

void ReplicaThing::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    packet->doInt(value);
    packet->doFloat(weight);
    packet->doPointer2(owner);
    // The state machine is the class's to send: a late joiner learns it only from here.
    packet->doInt(state);
    packet->doInt(stateGoto);
}

void ReplicaThing::netPostReplicate() {
    ++postReplicates;
    postReplicateLog().push_back(objectUID);
}

void ReplicaThing::netPostReplicate2() { ++postReplicates2; }

void ReplicaThing::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    container->addChild(new PropertyInt(u"value", 0, &value));
    container->addChild(new PropertyFloat(u"weight", 0, &weight));
    container->addChild(new PropertyPointer(u"owner", 0, &owner, &QovBase::classRecord));
}

void ReplicaThing::grow(int32_t by, float factor) { ReplicaThingRpcGrow::call(this, by, factor); }

void ReplicaThing::local_grow(int32_t by, float factor) {
    value += by;
    weight *= factor;
}

void ReplicaThing::local_probe(int32_t mark) { probes += mark; }

void ReplicaRoot::start() {
    const RoleClientScope serverOnly;
    for (int i = 0; i < 2; ++i) {
        auto* thing = new ReplicaThing();
        thing->value = 100 + i;
        NetRole::running()->registerObject(thing, 0);
        rpcAddChild(thing);
    }
}

void ReplicaRoot::server_playerConnected(Node*) {
    const uint32_t x1 = nextSharedRandom();
    const uint32_t x2 = nextSharedRandom();
    seedRandom((x2 & 0xFFFF0000u) | (x1 >> 16));
    notice(u"welcome");
}

void ReplicaRoot::tick(double time, double dt) {
    QovBase::tick(time, dt);
    const RoleClientScope serverOnly;
    if (serverOnly.isClient || serverFrames >= activeFrames) return;
    ++serverFrames;
    if (serverFrames % 3 == 0) spawnWave(1 + serverFrames % 4);
    if (serverFrames % 7 == 0) {
        // Fields set here would stay on the server: only creation and calls travel.
        auto* thing = new ReplicaThing();
        NetRole::running()->registerObject(thing, 0);
        rpcAddChild(thing);
        thing->setState(serverFrames, 0.0);
    }
    if (serverFrames % 11 == 0 && lastChild) static_cast<ReplicaThing*>(lastChild)->grow(2, 0.75f);
}

void ReplicaRoot::spawnWave(int32_t count) { ReplicaRootRpcSpawnWave::call(this, count); }

void ReplicaRoot::local_spawnWave(int32_t count) {
    NetRole* role = NetRole::running();
    ReplicaThing* first = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        auto* thing = new ReplicaThing();
        thing->value = static_cast<int32_t>(role->random.getI(1000));
        thing->weight = role->random.getF(2.0f);
        thing->owner = first ? first : static_cast<QovBase*>(this);
        role->registerObject(thing, 0);
        if (first)
            first->addChild(thing);
        else
            addChild(thing);
        if (!first) first = thing;
    }
    // A call made inside a call on every side: each side makes it itself, nothing is sent.
    if (first) first->grow(static_cast<int32_t>(role->random.getI(10)), 1.5f);
}

void ReplicaRoot::requestBoost(ReplicaThing* thing) { ReplicaRootRpcRequestBoost::call(this, thing); }

void ReplicaRoot::local_requestBoost(ReplicaThing* thing) {
    boostSenders.push_back(RPC::executing()->sender);
    if (thing) thing->grow(1000, 1.25f);
}

void ReplicaRoot::notice(const WString& text) { ReplicaRootRpcNotice::call(this, text); }

void ReplicaRoot::local_notice(const WString& text) { notices.push_back(text); }

std::vector<std::string> dumpRole(NetRole& role) {
    const RoleRunningScope running(&role);
    std::vector<int32_t> uids;
    for (const auto& entry : role.objectMap) uids.push_back(entry.first);
    std::sort(uids.begin(), uids.end());
    std::vector<std::string> lines;
    for (int32_t uid : uids) {
        QovBase* object = role.objectMap[uid];
        Packet bytes(Packet::FLAG_COMMANDS, 4096);
        object->netSerializeState(&bytes);
        std::string hex;
        for (int32_t i = 0; i < bytes.size(); ++i) {
            char pair[4];
            std::snprintf(pair, sizeof pair, "%02x", bytes.data()[i]);
            hex += pair;
        }
        const QovBase* parent = object->getParent();
        lines.push_back(testUtf8(object->getRuntimeClass()->getName()) + " uid=" + std::to_string(uid) + " parent=" +
                        std::to_string(parent ? parent->objectUID : 0) + " state=" + std::to_string(object->state) +
                        "/" + std::to_string(object->stateGoto) + " bytes=" + hex);
    }
    return lines;
}

void expectLockstep(NetRole& server, NetRole& client) {
    LockstepCheck check;
    if (!check.finish(server.audit, client.audit)) ADD_FAILURE() << testUtf8(check.difference()->describe());
}
