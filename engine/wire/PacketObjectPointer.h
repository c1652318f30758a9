// The object reference of packets (doPointer2's encoding) compiled in place, for the code
// that transfers many of them: remote calls and their object arguments.
#pragma once

#include <cstdint>

#include "object/QovBase.h"
#include "wire/ObjectResolver.h"
#include "wire/Packet.h"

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
    uint32_t uid = 0;
    doUInt(uid);
    object = nullptr;
    if (bError || uid == 0) return false;
    ObjectResolver* resolver = objectResolver ? objectResolver : ObjectResolver::running();
    // UIDs are positive 32-bit numbers; a larger one is no object of ours.
    if (uid > 0x7FFFFFFFu || !resolver || !(object = resolver->find(static_cast<int32_t>(uid)))) {
        bError = true;
        object = nullptr;
        return false;
    }
    return true;
}

inline bool Packet::doObjectPointer(QovBase*& object) {
    return (flags & FLAG_SNAPSHOT) ? doPointer2(object) : doPlainPointer(object);
}
