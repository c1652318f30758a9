// The packet operations that name things of the object model: classes by index or ID,
// objects by UID and resources by registered name. What is read is looked up, checked and
// refused with the packet's error; nothing read ever runs a factory or ends the program.
#include <cstring>

#include "base/Fatal.h"
#include "object/QovBase.h"
#include "object/RuntimeClass.h"
#include "wire/ObjectResolver.h"
#include "wire/Packet.h"
#include "wire/PacketObjectPointer.h"
#include "wire/ResourceResolver.h"

void Packet::doClassID(const RuntimeClass*& cls, const RuntimeClass* requiredBase) {
    if (bWriting) {
        QOV_ASSERT(cls != nullptr);
        if (flags & FLAG_PERSISTENT) {
            uint32_t id = cls->classID;
            doRawU32(id);
        } else {
            // Indices exist only once the registry has numbered its classes.
            QOV_ASSERT(cls->classIndex >= 0);
            uint32_t index = static_cast<uint32_t>(cls->classIndex);
            doUInt(index);
        }
        return;
    }
    RuntimeClassManager* manager = classManager ? classManager : RuntimeClassManager::getInstance();
    const RuntimeClass* found = nullptr;
    if (flags & FLAG_PERSISTENT) {
        uint32_t id = 0;
        doRawU32(id);
        if (!bError) found = manager->findByID(id);
    } else {
        uint32_t index = 0;
        doUInt(index);
        if (!bError) found = manager->findByIndex(index);
    }
    if (!found || (requiredBase && !found->isDerivedFrom(requiredBase)) || (classFilter && !classFilter(found))) {
        bError = true;
        found = nullptr;
    }
    cls = found;
}

bool Packet::doPointer2(QovBase*& object) { return doPlainPointer(object); }

void Packet::refuseNegativeUID() {
    raiseFatal(FatalReport{u"Assertion failed.", u"objectUID>=0", "Packet::doPointer2", qovFileName(__FILE__), __LINE__});
}

void Packet::doResourcePointer2(QovBase*& resource) {
    ResourceResolver* resolver = resourceResolver ? resourceResolver : ResourceResolver::installed();
    if (bWriting) {
        WString s;
        if (resource) {
            // Only the registry can name a resource; writing one without it is a local bug.
            QOV_ASSERT(resolver != nullptr);
            s = resolver->findResourceName(resource);
            QOV_ASSERT_TEXT(!s.empty(), u"s!=TT(\"\")");
        }
        doUString(s);
        return;
    }
    WString name;
    doUString(name);
    resource = nullptr;
    if (bError || name.empty()) return;
    if (!resolver || !(resource = resolver->findResource(name))) {
        bError = true;
        resource = nullptr;
    }
}

void Packet::doUnresolvedPointer(QovBase*& pointer) {
    uint8_t slot[4] = {0, 0, 0, 0};
    doBytes(slot, 4);
    if (!bWriting) pointer = nullptr;
}
