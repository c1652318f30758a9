// The backend table and the service entry points that dispatch through it.
#include "plat/detail/BackendTable.h"

#include "AudioOutput.h"
#include "plat/FileSystem.h"
#include "plat/MessageBox.h"

namespace plat {

namespace detail {

namespace {

const BackendEntry kBackends[] = {
    {Backend::Real, "sdl", &monotonicClock, &createSdlWindow, &createSdlInputSystem, &openUrlWithSdl, &createGlGraphics,
     &audio::detail::createSdlAudioOutput, &showSdlErrorMessageBox, &posixOsVersion, &posixMemoryStatus,
     &posixListProcesses, nullptr},
    {Backend::Headless, "headless", &headlessClock, &createHeadlessWindow, &createHeadlessInputSystem,
     &recordHeadlessUrl, &createRecordingGraphics, &audio::detail::createHeadlessAudioOutput,
     &showCapturedErrorMessageBox, &headlessOsVersion, &headlessMemoryStatus, &headlessListProcesses,
     &applyHeadlessEnvironment},
};

} // namespace

const BackendEntry& backendEntry(Backend id) {
    for (const BackendEntry& entry : kBackends)
        if (entry.id == id) return entry;
    return kBackends[0];
}

const BackendEntry* findBackend(const std::string& name) {
    for (const BackendEntry& entry : kBackends)
        if (name == entry.name) return &entry;
    return nullptr;
}

std::string backendNames() {
    std::string names;
    for (const BackendEntry& entry : kBackends) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

const BackendEntry& chosen() { return backendEntry(backend()); }

} // namespace detail

std::unique_ptr<Window> createWindow(const WindowShape& shape, std::string& error) {
    error.clear();
    return detail::chosen().createWindow(shape, error);
}

std::unique_ptr<InputSystem> createInputSystem(Window& window, std::string& error) {
    error.clear();
    return detail::chosen().createInputSystem(window, error);
}

UrlOpenResult openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return UrlOpenResult::Refused;
    return detail::chosen().openUrl(url);
}

UrlOpenResult openLocalFile(const std::string& absolutePath) {
    if (absolutePath.empty() || absolutePath[0] != '/' || !isReadableFile(absolutePath)) return UrlOpenResult::Refused;
    // Every byte but the unreserved ones and the separators is percent-encoded, so the viewer
    // sees exactly this one path.
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolutePath) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            url += char(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return detail::chosen().openUrl(url);
}

void showErrorMessageBox(const std::string& caption, const std::string& text) {
    detail::chosen().showErrorMessageBox(caption, text);
}

OsVersion osVersion() { return detail::chosen().osVersion(); }
MemoryStatus memoryStatus() { return detail::chosen().memoryStatus(); }
bool listProcesses(std::vector<ProcessRow>& rows) { return detail::chosen().listProcesses(rows); }

} // namespace plat
