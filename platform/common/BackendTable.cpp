// The backend table and the service entry points that dispatch through it.
#include "plat/detail/BackendTable.h"

#include <iterator>

namespace plat {

namespace detail {

namespace {

const BackendEntry kBackends[] = {
    {Backend::Real, "sdl", &createSdlWindow, &createSdlInputSystem, &openUrlWithSdl},
    {Backend::Headless, "headless", &createHeadlessWindow, &createHeadlessInputSystem, &recordHeadlessUrl},
};

} // namespace

const BackendEntry& backendEntry(Backend id) {
    for (const BackendEntry& entry : kBackends)
        if (entry.id == id) return entry;
    return kBackends[0];
}

} // namespace detail

std::unique_ptr<Window> createWindow(const WindowShape& shape, std::string& error) {
    error.clear();
    return detail::backendEntry(backend()).createWindow(shape, error);
}

std::unique_ptr<InputSystem> createInputSystem(Window& window, std::string& error) {
    error.clear();
    return detail::backendEntry(backend()).createInputSystem(window, error);
}

UrlOpenResult openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return UrlOpenResult::Refused;
    return detail::backendEntry(backend()).openUrl(url);
}

} // namespace plat
