// Helpers for the descriptor tests: lookups by UID and by resource name that a test fills,
// and byte dumps of packets.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "object/QovBase.h"
#include "wire/ObjectResolver.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"

struct MapObjectResolver : ObjectResolver {
    QovBase* findObject(int32_t uid) override {
        auto it = objects.find(uid);
        return it == objects.end() ? nullptr : it->second;
    }
    // Registers the object under its UID (given one when it has none).
    void add(QovBase* o, int32_t uid) {
        o->objectUID = uid;
        objects[uid] = o;
    }
    std::map<int32_t, QovBase*> objects;
};

struct MapResourceResolver : ResourceResolver {
    QovBase* findResource(const WString& name) override {
        auto it = resources.find(name);
        return it == resources.end() ? nullptr : it->second;
    }
    WString findResourceName(const QovBase* resource) override {
        for (auto& [name, r] : resources)
            if (r == resource) return name;
        return WString();
    }
    std::map<WString, QovBase*> resources;
};

// Installs a resolver as the program's registry for one scope.
struct ScopedResourceRegistry {
    explicit ScopedResourceRegistry(ResourceResolver* r) : previous(ResourceResolver::installed()) {
        ResourceResolver::install(r);
    }
    ~ScopedResourceRegistry() { ResourceResolver::install(previous); }
    ResourceResolver* previous;
};

// Makes a resolver the running role's lookup for one scope.
struct ScopedObjectRegistry {
    explicit ScopedObjectRegistry(ObjectResolver* r) : previous(ObjectResolver::running()) {
        ObjectResolver::setRunning(r);
    }
    ~ScopedObjectRegistry() { ObjectResolver::setRunning(previous); }
    ObjectResolver* previous;
};

// "07 00 3E" for the bytes written so far (or the readable bytes of a reading packet).
inline std::string hexBytes(const Packet& p) {
    std::string s;
    for (int32_t i = 0; i < p.size(); ++i) {
        char b[4];
        std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p.data()[i]);
        s += b;
    }
    return s;
}
