// Direct3DCreate9 of the facade: the graphics backend of the family plat::backend() chose,
// so that a headless run records its drawing while a normal run draws with OpenGL.
#include "plat/Graphics.h"
#include "plat/detail/BackendTable.h"

namespace plat {

std::unique_ptr<Graphics> createGraphics(uint32_t sdkVersion, std::string& error) {
    if (sdkVersion != D3D_SDK_VERSION) {
        error = "Unsupported SDK version.";
        return nullptr;
    }
    return detail::backendEntry(backend()).createGraphics(error);
}

} // namespace plat
