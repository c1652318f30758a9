// The one table from which the window, input and URL services of a backend are chosen:
// plat::backend() picks the row once, so every service of a run comes from the same family.
// A factory that cannot run on this machine returns null and says why.
#pragma once

#include <memory>
#include <string>

#include "plat/Backend.h"
#include "plat/Input.h"
#include "plat/Url.h"
#include "plat/Window.h"

namespace plat::detail {

struct BackendEntry {
    Backend id;
    const char* name;
    std::unique_ptr<Window> (*createWindow)(const WindowShape& shape, std::string& error);
    std::unique_ptr<InputSystem> (*createInputSystem)(Window& window, std::string& error);
    UrlOpenResult (*openUrl)(const std::string& url); // called only with URLs isOpenableUrl allows
};

const BackendEntry& backendEntry(Backend id);

// The factories of each backend, defined in platform/sdl and platform/headless.
std::unique_ptr<Window> createSdlWindow(const WindowShape& shape, std::string& error);
std::unique_ptr<InputSystem> createSdlInputSystem(Window& window, std::string& error);
UrlOpenResult openUrlWithSdl(const std::string& url);
std::unique_ptr<Window> createHeadlessWindow(const WindowShape& shape, std::string& error);
std::unique_ptr<InputSystem> createHeadlessInputSystem(Window& window, std::string& error);
UrlOpenResult recordHeadlessUrl(const std::string& url);

} // namespace plat::detail
