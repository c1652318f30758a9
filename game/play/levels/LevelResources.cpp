// Resource names in level files.
#include "levels/LevelResources.h"

#include "render/Quad.h"

namespace {

// An image that only has a name: drawn as nothing (no texture, no size).
class StandInQuad : public Quad {
public:
    explicit StandInQuad(const WString& resourceName) : resourceName(resourceName) {}
    WString resourceName;
};

const StandInQuad* standInOf(const QovBase* object) { return dynamic_cast<const StandInQuad*>(object); }

} // namespace

LevelResources::LevelResources(ResourceResolver* registry) : registry_(registry) {}

LevelResources::~LevelResources() = default;

QovBase* LevelResources::findResource(const WString& name) {
    if (registry_) return registry_->findResource(name);
    if (name.empty()) return nullptr;
    for (const QovBase* known : known_)
        if (standInOf(known)->resourceName == name) return const_cast<QovBase*>(known);
    made_.push_back(std::make_unique<StandInQuad>(name));
    known_.push_back(made_.back().get());
    return made_.back().get();
}

WString LevelResources::findResourceName(const QovBase* resource) {
    if (const StandInQuad* standIn = standInOf(resource)) return standIn->resourceName;
    return registry_ ? registry_->findResourceName(resource) : WString();
}

std::vector<std::unique_ptr<QovBase>> LevelResources::takeStandIns() { return std::move(made_); }

void LevelResources::adopt(const std::vector<std::unique_ptr<QovBase>>& standIns) {
    for (const auto& standIn : standIns)
        if (standInOf(standIn.get())) known_.push_back(standIn.get());
}
