// Hands a checked web address to the desktop's browser. SDL starts xdg-open with the URL
// as its one argument (fork and exec, no shell) and does not wait for the browser.
#include <SDL2/SDL_misc.h>

#include "plat/detail/BackendTable.h"

namespace plat::detail {

UrlOpenResult openUrlWithSdl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0 ? UrlOpenResult::Opened : UrlOpenResult::Failed;
}

} // namespace plat::detail
