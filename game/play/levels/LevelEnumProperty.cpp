// Enumerated members of level objects.
#include "levels/LevelEnumProperty.h"

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "property/PropertyText.h"
#include "wire/Packet.h"

LevelEnumProperty::LevelEnumProperty(const WString& name, uint32_t flags, int32_t* data, int32_t count)
    : PropertyEnumBase(name, flags), pData(data), count(count < 1 ? 1 : count) {}

void LevelEnumProperty::netSerializeProperty(Packet* packet) {
    packet->doInt(*pData);
    if (packet->isWriting() || packet->hasError()) return;
    if (*pData >= 0 && *pData < count) return;
    const int32_t read = *pData;
    *pData = read < 0 ? 0 : count - 1;
    gameConsoleLine(u"LevelEnumProperty::netSerializeProperty",
                    formatString(u"%s: %d is not one of 0..%d, %d taken.", name, read, count - 1, *pData));
}

WString LevelEnumProperty::toString() { return formatString(u"%d", *pData); }

bool LevelEnumProperty::fromString(const WString& text) {
    int32_t value = 0;
    if (!scanInt(text, value) || value < 0 || value >= count) return false;
    *pData = value;
    return true;
}

bool LevelEnumProperty::sharedMembers(std::vector<const void*>& members) const {
    members.push_back(pData);
    return true;
}

void LevelEnumProperty::moveMembers(std::ptrdiff_t bytes) {
    pData = reinterpret_cast<int32_t*>(reinterpret_cast<uintptr_t>(pData) + uintptr_t(bytes));
}
