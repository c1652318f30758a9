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

    // The resolver of the running role, used by packets that have none of their own. The
    // role installs itself while it runs and clears it afterwards; null when no role runs.
    // Main thread only, like all packets; read by every object a packet reads, so kept here to
    // compile in place.
    static ObjectResolver* running() { return running_; }
    static void setRunning(ObjectResolver* resolver) { running_ = resolver; }

private:
    static inline ObjectResolver* running_ = nullptr;
};
