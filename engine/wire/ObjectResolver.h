// The lookup through which a packet turns an object UID read from a stream back into an
// object: the running network role implements it over its object map.
#pragma once

#include <cstdint>

class QovBase;
class RuntimeClass;

class ObjectResolver {
public:
    // An entry of the direct table: the object and the class it was registered as (an object's
    // class never changes once it is built, so packets check classes without asking it).
    struct DirectEntry {
        QovBase* object = nullptr;
        const RuntimeClass* cls = nullptr;
    };

    virtual ~ObjectResolver() = default;
    // The registered object with this UID (always > 0), or null when there is none; never
    // fatal, since the UID comes from outside input.
    virtual QovBase* findObject(int32_t objectUID) = 0;
    // findObject answered in place for the UIDs of the resolver's direct table, with the
    // object's class as the table holds it (null entry: no object there); false for any other
    // UID, which the caller looks up with findObject.
    bool findDirect(int32_t objectUID, DirectEntry& entry) const {
        if (objectUID < 0 || static_cast<uint32_t>(objectUID) >= directCount_) return false;
        entry = direct_[objectUID];
        return true;
    }

    // The resolver of the running role, used by packets that have none of their own. The
    // role installs itself while it runs and clears it afterwards; null when no role runs.
    // Main thread only, like all packets; read by every object a packet reads, so kept here to
    // compile in place.
    static ObjectResolver* running() { return running_; }
    static void setRunning(ObjectResolver* resolver) { running_ = resolver; }

protected:
    // The objects of UIDs 0 .. count-1 by UID with their classes (null: none), which findObject
    // would answer the same way; the resolver publishes it again whenever the table moves or
    // grows.
    void setDirectTable(const DirectEntry* entries, uint32_t count) {
        direct_ = entries;
        directCount_ = count;
    }

private:
    const DirectEntry* direct_ = nullptr;
    uint32_t directCount_ = 0;
    static inline ObjectResolver* running_ = nullptr;
};
