#include "plat/Backend.h"

#include <cstdlib>
#include <cstring>

namespace plat {

Backend backend() {
    static const Backend chosen = [] {
        const char* name = std::getenv("QOV_PLATFORM");
        return (name && std::strcmp(name, "headless") == 0) ? Backend::Headless : Backend::Real;
    }();
    return chosen;
}

} // namespace plat
