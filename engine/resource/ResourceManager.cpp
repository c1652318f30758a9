// The registry of named resources, both directions.
#include "resource/ResourceManager.h"

#include "base/Fatal.h"
#include "base/Text.h"

QOV_RUNTIME_CLASS_ROOT(ResourceManager, nullptr)

ResourceManager::ResourceManager(LogSink log) : log_(std::move(log)) {
    logLine(log_, QOV_FUNCTION_NAME, u"Starting...");
    // The newest registry serves packets and the drawing classes that look resources up by
    // name; the engine has one.
    previousInstalled_ = ResourceResolver::installed();
    ResourceResolver::install(this);
}

ResourceManager::~ResourceManager() {
    if (ResourceResolver::installed() == this) ResourceResolver::install(previousInstalled_);
    logLine(log_, QOV_FUNCTION_NAME, formatString(u"Destroying %d resources.", resourceCount));
}

void ResourceManager::addResource(QovBase* resource, const WString& name) {
    auto& map = resourcesByName;
    const WString& key = name;
    QOV_ASSERT_TEXT(map.find(key) == map.end(), u"map.find(key)==map.end()");
    map.emplace(key, resource);
    namesByResource.try_emplace(resource, name);
    ++resourceCount;
}

QovBase* ResourceManager::find(bool required, const WString& name) {
    auto found = resourcesByName.find(name);
    if (found != resourcesByName.end()) return found->second;
    if (required) QOV_ERROR(formatString(u"Could not find resource '%s'.", name));
    return nullptr;
}

WString ResourceManager::findName(const QovBase* resource) const {
    auto found = namesByResource.find(resource);
    return found == namesByResource.end() ? WString() : found->second;
}

QovBase* ResourceManager::findInstalled(bool required, const WString& name) {
    ResourceResolver* resolver = ResourceResolver::installed();
    QovBase* found = resolver ? resolver->findResource(name) : nullptr;
    if (!found && required) QOV_ERROR(formatString(u"Could not find resource '%s'.", name));
    return found;
}
