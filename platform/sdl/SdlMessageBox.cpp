// The error box through SDL, which can show it before (and without) SDL_Init.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "plat/detail/BackendTable.h"

namespace plat {

void detail::showSdlErrorMessageBox(const std::string& caption, const std::string& text) {
    SDL_ShowCursor(SDL_ENABLE);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
        std::fflush(stderr);
    }
}

} // namespace plat
