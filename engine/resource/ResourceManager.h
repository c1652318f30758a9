// Gives every loaded resource (texture, skin, sound, music stream, font, sound group) a name,
// and every resource its first name back, so code asks for resources by name and packets and
// saved data can refer to them. The registry owns nothing: the resources end with their
// owners (Global's resource container, or the texture of a skin) before the registry goes.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "base/WString.h"
#include "files/FileEngineState.h"
#include "object/RuntimeClass.h"
#include "wire/ResourceResolver.h"

class QovBase;

class ResourceManager : public ResourceResolver {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // Logs "Starting..." (to the engine's log unless a sink is given).
    explicit ResourceManager(LogSink log = nullptr);
    // Logs "Destroying %d resources." and forgets the names; the resources are not touched.
    ~ResourceManager() override;

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Registers the resource under the name; a name in use already fails the assertion
    // "map.find(key)==map.end()". A resource registered twice keeps its first name.
    void addResource(QovBase* resource, const WString& name);
    // The resource under the name; when there is none, fatal "Could not find resource '%s'."
    // with required set, else null.
    QovBase* find(bool required, const WString& name);
    // find(false, name): for names from outside, never fatal.
    QovBase* lookup(const WString& name) { return find(false, name); }
    // The first name of the resource, or empty when it is not registered.
    WString findName(const QovBase* resource) const;

    // find(required, name) on the installed registry (the newest one, which installs itself
    // as the packets' resource resolver while it lives).
    static QovBase* findInstalled(bool required, const WString& name);
    QovBase* findResource(const WString& name) override { return lookup(name); }
    WString findResourceName(const QovBase* resource) override { return findName(resource); }

    std::unordered_map<WString, QovBase*> resourcesByName;
    std::unordered_map<const QovBase*, WString> namesByResource;
    int32_t resourceCount = 0;

private:
    LogSink log_;
    ResourceResolver* previousInstalled_ = nullptr;
};
