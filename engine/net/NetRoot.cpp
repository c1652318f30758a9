// The root object's counter and its calls.
#include "net/NetRoot.h"

#include "net/NetRole.h"
#include "object/QovBaseRpc.h"
#include "property/PropertyContainer.h"
#include "property/PropertyInt.h"

QOV_RUNTIME_CLASS(NetRoot, QovBase, &qovFactory<NetRoot>)
QOV_RPC_CLASS(NetRootRpcDelete, 0x61DB1623)
QOV_RPC_CLASS(NetRootRpcSeedRandom, 0x926D2412)

void NetRoot::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    NetRole* role = NetRole::running();
    container->addChild(new PropertyInt(u"THEROLE->nextObjectUID", Property::UNSIGNED,
                                        role ? &role->nextObjectUID : &counterWithoutRole_));
}

void NetRoot::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    netSerializeRootState(packet);
    if (packet->hasError()) return;
    NetRole* role = NetRole::running();
    uint32_t counter = role ? static_cast<uint32_t>(role->nextObjectUID) : 0;
    packet->doUInt(counter);
    if (packet->isWriting() || packet->hasError()) return;
    if (counter == 0 || counter > 0x7FFFFFFFu) {
        packet->setError();
        return;
    }
    if (role) role->nextObjectUID = static_cast<int32_t>(counter);
}

void NetRoot::netSerializeRootState(Packet*) {}

void NetRoot::start() {}
void NetRoot::server_playerConnected(Node*) {}
void NetRoot::server_playerDisconnected(Node*) {}
void NetRoot::recordTickAudit(LockstepAudit&) {}

void NetRoot::netDelete(QovBase* object) { NetRootRpcDelete::call(this, object); }

void NetRoot::local_delete(QovBase* object) {
    if (!object) return;
    if (NetRole* role = NetRole::running()) role->unregisterTree(object);
    delete object;
}

void NetRoot::seedRandom(uint32_t seed) { NetRootRpcSeedRandom::call(this, seed); }

void NetRoot::local_seedRandom(uint32_t seed) {
    if (NetRole* role = NetRole::running()) role->random.seed(seed);
}

bool NetRootRpcDelete::isAcceptable() const {
    QovBase* object = std::get<0>(args);
    if (!mayLeaveItsPlace(object)) return false;
    return !object || object->objectUID != 1;
}
