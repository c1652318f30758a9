// The registry of named resources, both directions.
#include "resource/ResourceManager.h"

#include <unordered_set>

#include "base/Fatal.h"
#include "base/Text.h"
#include "object/QovBase.h"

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
    ResourceResolver::namesForgotten();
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

QovBase* ResourceManager::find(bool required, std::u16string_view name) {
    auto found = resourcesByName.find(name);
    if (found != resourcesByName.end()) return found->second;
    if (required) failLookup(formatString(u"Could not find resource '%s'.", WString(name)));
    return nullptr;
}

WString ResourceManager::findName(const QovBase* resource) const {
    auto found = namesByResource.find(resource);
    return found == namesByResource.end() ? WString() : found->second;
}

namespace {

// The node, every object below it, and the parts of each.
void collectResources(const QovBase* node, const ResourceManager::PartsOf& partsOf,
                      std::unordered_set<const QovBase*>& found) {
    found.insert(node);
    if (partsOf) {
        std::vector<const QovBase*> parts;
        partsOf(node, parts);
        found.insert(parts.begin(), parts.end());
    }
    for (const BasicLink* child = node->firstChild; child; child = child->next)
        collectResources(static_cast<const QovBase*>(child), partsOf, found);
}

} // namespace

void ResourceManager::forgetResourcesUnder(const QovBase* root, const PartsOf& partsOf) {
    if (!root) return;
    ResourceResolver::namesForgotten();
    std::unordered_set<const QovBase*> below;
    collectResources(root, partsOf, below);
    for (auto it = resourcesByName.begin(); it != resourcesByName.end();) {
        if (below.count(it->second)) {
            --resourceCount;
            it = resourcesByName.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = namesByResource.begin(); it != namesByResource.end();)
        it = below.count(it->first) ? namesByResource.erase(it) : std::next(it);
}

QovBase* ResourceManager::findInstalled(bool required, std::u16string_view name) {
    ResourceResolver* resolver = ResourceResolver::installed();
    QovBase* found = resolver ? resolver->findResourceByView(name) : nullptr;
    if (!found && required) failLookup(formatString(u"Could not find resource '%s'.", WString(name)));
    return found;
}

void ResourceManager::failLookup(const WString& message) {
    raiseFatal(FatalReport{message, WString(), "ResourceManager::find", qovFileName(__FILE__), __LINE__});
}
