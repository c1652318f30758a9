// Spaced track rides.
#include "formations/NavOnPathObjectSpaced.h"

#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(NavOnPathObjectSpaced, NavOnPathObject, class_ids::NavOnPathObjectSpaced)
QOV_RPC_CLASS(NavOnPathObjectSpacedRpcSetup, class_ids::NavOnPathObjectSpacedRpcSetup)
QOV_RPC_CLASS(NavOnPathObjectSpacedRpcSetPlace, class_ids::NavOnPathObjectSpacedRpcSetPlace)

void NavOnPathObjectSpaced::netSerializeState(Packet* packet) {
    NavOnPathObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(base);
    packet->doHalf(spacing);
}

int32_t NavOnPathObjectSpaced::liveSiblingsBefore(const QovBase* object) {
    if (!object || !object->parent) return 0;
    int32_t k = 0;
    for (const BasicLink* c = object->parent->firstChild; c; c = c->next) {
        if (c == object) return k;
        if (!c->bDeleted && !c->bDisabled) k += 1;
    }
    return 0;
}

void NavOnPathObjectSpaced::setup(BezierPathObject* track, float b, float s) {
    NavOnPathObjectSpacedRpcSetup::call(this, track, b, s);
}

void NavOnPathObjectSpaced::local_setup(BezierPathObject* track, float b, float s) {
    NavOnPathObject::local_setup(track, b);
    base = b;
    spacing = s;
}

void NavOnPathObjectSpaced::setPlace(int32_t place) {
    // A place outside the bound changes nothing, so it is not sent (a peer refuses it).
    if (place >= 0 && place <= kMaxPlace) NavOnPathObjectSpacedRpcSetPlace::call(this, place);
}

void NavOnPathObjectSpaced::local_setPlace(int32_t place) {
    // A place from the wire is a count of siblings: never below 0, never beyond the list.
    if (place < 0 || place > kMaxPlace) return;
    offset = base + spacing * static_cast<float>(place);
}

void NavOnPathObjectSpaced::onStart(float x, float y, float z, float h) {
    GameObject* owner = navigator ? navigator->owner.get() : nullptr;
    const Enemy* enemy = owner && owner->isKindOf(&Enemy::classRecord) ? static_cast<const Enemy*>(owner) : nullptr;
    const int32_t place = liveSiblingsBefore(enemy);
    offset = base + spacing * static_cast<float>(place);
    NavOnPathObject::onStart(x, y, z, h);
    const RoleClientScope scope;
    if (!scope.isClient) setPlace(place);
}
