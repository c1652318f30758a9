// The lookup through which a packet turns an object UID read from a stream back into an
// object: the running network role implements it over its object map.
#pragma once

#include <cstdint>

class QovBase;

class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    // The registered object with this UID (always > 0), or null when there is none; never
    // fatal, since the UID comes from outside input.
    virtual QovBase* findObject(int32_t objectUID) = 0;
    // findObject answered in place for the UIDs of the resolver's direct table (a UID there
    // is found in it or is no object), through findObject for the others.
    QovBase* find(int32_t objectUID) {
        if (objectUID >= 0 && static_cast<uint32_t>(objectUID) < directCount_) return direct_[objectUID];
        return findObject(objectUID);
    }

    // The resolver of the running role, used by packets that have none of their own. The
    // role installs itself while it runs and clears it afterwards; null when no role runs.
    // Main thread only, like all packets; read by every object a packet reads, so kept here to
    // compile in place.
    static ObjectResolver* running() { return running_; }
    static void setRunning(ObjectResolver* resolver) { running_ = resolver; }

protected:
    // The objects of UIDs 0 .. count-1 by UID (null: none), which findObject would answer the
    // same way; the resolver publishes it again whenever the table moves or grows.
    void setDirectTable(QovBase* const* objects, uint32_t count) {
        direct_ = objects;
        directCount_ = count;
    }

private:
    QovBase* const* direct_ = nullptr;
    uint32_t directCount_ = 0;
    static inline ObjectResolver* running_ = nullptr;
};
