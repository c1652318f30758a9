// Object trees written and read by per-snapshot indexes.
#include "wire/ObjectSnapshot.h"

#include "object/QovBase.h"
#include "object/RunningRole.h"
#include "object/RuntimeClass.h"

ObjectSnapshot::ObjectSnapshot(uint32_t flags, int32_t capacity) : Packet(flags | FLAG_SNAPSHOT, capacity) {
    // Class indexes exist once the program's classes are numbered (once, idempotent).
    RuntimeClassManager::getInstance()->buildClassArray();
}

ObjectSnapshot::~ObjectSnapshot() {
    if (!hasError()) return;
    // A failed read: what it made and hung nowhere goes (objects below them go with them).
    // Collected first: deleting one deletes the objects below it.
    std::vector<QovBase*> loose;
    for (QovBase* object : created_)
        if (!object->parent) loose.push_back(object);
    for (QovBase* object : loose) {
        if (RunningRole* role = RunningRole::running()) role->unregisterTree(object);
        delete object;
    }
}

bool ObjectSnapshot::doObject(QovBase*& object) {
    if (isWriting()) {
        uint32_t index = 0;
        if (!object) {
            doUInt(index);
            return false;
        }
        const auto known = indexOfObject.find(object);
        if (known != indexOfObject.end()) {
            index = known->second;
            doUInt(index);
            return true;
        }
        index = nextIndex++;
        indexOfObject[object] = index;
        objectOfIndex[index] = object;
        doUInt(index);
        const RuntimeClass* cls = object->getRuntimeClass();
        doClassID(cls);
        if (bStateMode)
            object->netSerializeState(this);
        else
            object->netSerialize(this);
        bool registered = object->objectUID > 0;
        doBool(registered);
        return true;
    }

    uint32_t index = 0;
    doUInt(index);
    object = nullptr;
    if (hasError() || index == 0) return false;
    const auto bound = objectOfIndex.find(index);
    if (bound != objectOfIndex.end()) {
        object = bound->second;
        return true;
    }
    return readNewObject(index, object);
}

bool ObjectSnapshot::readNewObject(uint32_t index, QovBase*& object) {
    if (depth_ >= kMaxDepth) {
        setError();
        return false;
    }
    const RuntimeClass* cls = nullptr;
    doClassID(cls, &QovBase::classRecord);
    QovBase* created = hasError() ? nullptr : createObjectOfClass(cls, &QovBase::classRecord);
    if (!created) {
        setError();
        return false;
    }
    created_.push_back(created);
    // Bound before its contents, so that references back to it from inside resolve.
    objectOfIndex[index] = created;
    indexOfObject[created] = index;
    ++depth_;
    if (bStateMode)
        created->netSerializeState(this);
    else
        created->netSerialize(this);
    --depth_;
    bool registered = false;
    doBool(registered);
    if (hasError()) return false;
    if (registered && !bIgnoreRegisteredBit) {
        created->netPostReplicate();
        created->netPostReplicate2();
        // Registered again under this side's next UID; without a role it stays local.
        if (RunningRole* role = RunningRole::running()) role->registerObject(created, 0);
    }
    object = created;
    return true;
}

void ObjectSnapshot::doKnownObject(QovBase* object) {
    uint32_t index = 0;
    if (isWriting()) {
        if (!indexOfObject.count(object)) {
            index = nextIndex++;
            indexOfObject[object] = index;
            objectOfIndex[index] = object;
        }
        doUInt(index);
        return;
    }
    doUInt(index);
    if (hasError() || index == 0 || objectOfIndex.count(index)) return;
    objectOfIndex[index] = object;
    indexOfObject[object] = index;
}

void ObjectSnapshot::postLoadAll() {
    for (auto& entry : objectOfIndex) entry.second->netPostReplicate();
    for (auto& entry : objectOfIndex) entry.second->netPostReplicate2();
}
