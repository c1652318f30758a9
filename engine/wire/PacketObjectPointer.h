// The object reference of packets (doPointer2's encoding) compiled in place, for the code
// that transfers many of them: remote calls and their object arguments.
#pragma once

#include <cstdint>

#include "base/Fatal.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"
#include "wire/ObjectResolver.h"
#include "wire/Packet.h"

// Forced in place: every call and object argument a peer sends goes through it, and the
// compiler otherwise keeps one out-of-line copy for the two users.
[[gnu::always_inline]] inline bool Packet::readObjectReference(QovBase*& object, const RuntimeClass* required) {
    uint32_t uid = 0;
    doUInt(uid);
    object = nullptr;
    if (bError || uid == 0) return false;
    ObjectResolver* resolver = objectResolver ? objectResolver : ObjectResolver::running();
    // UIDs are positive 32-bit numbers; a larger one is no object of ours.
    if (uid > 0x7FFFFFFFu || !resolver) {
        bError = true;
        return false;
    }
    ObjectResolver::DirectEntry entry;
    if (!resolver->findDirect(static_cast<int32_t>(uid), entry)) {
        entry.object = resolver->findObject(static_cast<int32_t>(uid));
        entry.cls = entry.object && required ? entry.object->getRuntimeClass() : nullptr;
    }
#ifndef NDEBUG
    // The table's class is the one the object was registered as: the same while it lives.
    if (entry.object && entry.cls) QOV_ASSERT(entry.cls == entry.object->getRuntimeClass());
#endif
    if (!entry.object || (required && !entry.cls->isDerivedFrom(required))) {
        bError = true;
        return false;
    }
    object = entry.object;
    return true;
}

inline bool Packet::doPlainPointer(QovBase*& object) {
    if (bWriting) {
        uint32_t uid = 0;
        if (object) {
            const int32_t objectUID = object->objectUID;
            if (objectUID < 0) refuseNegativeUID();
            uid = static_cast<uint32_t>(objectUID);
        }
        doUInt(uid);
        return uid != 0;
    }
    return readObjectReference(object, nullptr);
}

inline bool Packet::doObjectPointer(QovBase*& object) {
    return (flags & FLAG_SNAPSHOT) ? doPointer2(object) : doPlainPointer(object);
}

inline void Packet::doObjectPointerOf(QovBase*& object, const RuntimeClass* required) {
    if (bWriting || (flags & FLAG_SNAPSHOT)) {
        doObjectPointer(object);
        if (!bWriting && object && !object->isKindOf(required)) {
            bError = true;
            object = nullptr;
        }
        return;
    }
    readObjectReference(object, required);
}
