// The backend family of the process, named by QOV_PLATFORM.
#include "plat/Backend.h"

#include <cstdlib>

#include "plat/detail/BackendTable.h"

namespace plat {

namespace {

// The QOV_PLATFORM value; empty when unset.
std::string requestedName() {
    const char* name = std::getenv("QOV_PLATFORM");
    return name ? name : "";
}

} // namespace

Backend backend() {
    static const Backend chosen = [] {
        const detail::BackendEntry* entry = detail::findBackend(requestedName());
        return entry ? entry->id : Backend::Real;
    }();
    return chosen;
}

bool startBackend(std::string& error) {
    error.clear();
    const std::string name = requestedName();
    if (!name.empty() && !detail::findBackend(name)) {
        error = "QOV_PLATFORM names no backend: '" + name + "' (known: " + detail::backendNames() + ")";
        return false;
    }
    const detail::BackendEntry& entry = detail::backendEntry(backend());
    return !entry.applyEnvironment || entry.applyEnvironment(error);
}

} // namespace plat
