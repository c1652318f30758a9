// The one table from which every service of a backend is chosen: clock, window, input, URL
// opening, graphics, audio output, error box and system report. plat::backend() picks the
// row once, so every service of a run comes from the same family. A factory that cannot run
// on this machine returns null and says why.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plat/Backend.h"
#include "plat/Clock.h"
#include "plat/Graphics.h"
#include "plat/Input.h"
#include "plat/SystemReport.h"
#include "plat/Url.h"
#include "plat/Window.h"

namespace plat::audio::detail {
class AudioOutput;
}

namespace plat::detail {

struct BackendEntry {
    Backend id;
    const char* name; // the QOV_PLATFORM value that names the row
    Clock& (*clock)();
    std::unique_ptr<Window> (*createWindow)(const WindowShape& shape, std::string& error);
    std::unique_ptr<InputSystem> (*createInputSystem)(Window& window, std::string& error);
    // Called only with URLs isOpenableUrl allows, or file:// URLs that openLocalFile built.
    UrlOpenResult (*openUrl)(const std::string& url);
    std::unique_ptr<Graphics> (*createGraphics)(std::string& error);
    std::unique_ptr<audio::detail::AudioOutput> (*createAudioOutput)();
    void (*showErrorMessageBox)(const std::string& caption, const std::string& text);
    OsVersion (*osVersion)();
    MemoryStatus (*memoryStatus)();
    bool (*listProcesses)(std::vector<ProcessRow>& rows);
    // Applies the run's settings from the environment (the headless script); false with the
    // reason when one is malformed.
    bool (*applyEnvironment)(std::string& error);
};

const BackendEntry& backendEntry(Backend id);
// The row a QOV_PLATFORM value names; null for an unknown name.
const BackendEntry* findBackend(const std::string& name);
// The names of all rows, for messages ("sdl, headless").
std::string backendNames();

// The services of each backend, defined in platform/sdl and platform/headless (the audio
// outputs are declared beside their interface).
Clock& monotonicClock();
std::unique_ptr<Window> createSdlWindow(const WindowShape& shape, std::string& error);
std::unique_ptr<InputSystem> createSdlInputSystem(Window& window, std::string& error);
UrlOpenResult openUrlWithSdl(const std::string& url);
void showSdlErrorMessageBox(const std::string& caption, const std::string& text);
OsVersion posixOsVersion();
MemoryStatus posixMemoryStatus();
bool posixListProcesses(std::vector<ProcessRow>& rows);

Clock& headlessClock();
std::unique_ptr<Window> createHeadlessWindow(const WindowShape& shape, std::string& error);
std::unique_ptr<InputSystem> createHeadlessInputSystem(Window& window, std::string& error);
UrlOpenResult recordHeadlessUrl(const std::string& url);
void showCapturedErrorMessageBox(const std::string& caption, const std::string& text);
OsVersion headlessOsVersion();
MemoryStatus headlessMemoryStatus();
bool headlessListProcesses(std::vector<ProcessRow>& rows);
bool applyHeadlessEnvironment(std::string& error);

} // namespace plat::detail
