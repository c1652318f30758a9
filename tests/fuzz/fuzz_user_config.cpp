// Starts the engine over random user configuration files: the whole configuration reading
// of the engine and its services (engine, graphics, input, audio, font cache) runs on each
// input, headless, and must end without a fault, a fatal error or a hang, with every value
// inside the range the program works with; the shutdown then saves the repaired file.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "audio/QovAudio.h"
#include "base/Text.h"
#include "core/Qov.h"
#include "font/FontCache.h"
#include "graphics/QovGraphics.h"
#include "input/QovInput.h"

namespace {

std::string dataFolder;
std::string homeFolder;

void removeHome() {
    std::error_code ignored;
    std::filesystem::remove_all(homeFolder, ignored);
}

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A private data home with a valid static configuration, once per process.
void prepare() {
    if (!dataFolder.empty()) return;
    setenv("QOV_PLATFORM", "headless", 1);
    char home[] = "/tmp/qovfuzzcfg.XXXXXX";
    if (!mkdtemp(home)) std::abort();
    homeFolder = home;
    std::atexit(&removeHome);
    setenv("XDG_DATA_HOME", home, 1);
    setenv("QOV_MESSAGEBOX_CAPTURE", (std::string(home) + "/messagebox.txt").c_str(), 1);
    const std::string staticConfig = "[Language]\r\nsingleLanguage=-1\r\nlanguageMask=\r\n[Edition]\r\nbHoliday=No\r\n"
                                     "[Graphics]\r\nditherDepth=0\r\nhq2x=1\r\n";
    writeBytes(std::string(home) + "/RaxVesperil.cfg.static", reinterpret_cast<const uint8_t*>(staticConfig.data()),
               staticConfig.size());
    setStaticConfigFolderForTesting(utf8ToWString(std::string(home) + "/"));
    dataFolder = wstringToUtf8(getConfigFilePath());
    dataFolder.erase(dataFolder.rfind('/') + 1);
}

bool within(double value, double low, double high) { return value >= low && value <= high; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0; // the cap of 1 MiB is tested on its own; keep runs fast
    prepare();
    writeBytes(dataFolder + "RaxVesperil.cfg", data, size);
    try {
        Qov engine(nullptr, nullptr);
        const QovAudio& audio = *engine.pQovAudio;
        const QovInput& input = *engine.pQovInput;
        const QovGraphics& graphics = *engine.pQovGraphics;
        FontCache cache(u"Fuzz", 12, false);
        const bool inRange =
            within(audio.frequency, 8000, 192000) && engine.debugLevel >= 0 &&
            within(input.joystickDeadZone, 0.0, 0.95) && within(input.repeatRate, 0.01, 10.0) &&
            within(input.repeatDelay, 0.0, 10.0) && within(graphics.texelAlignment.x, -1.0, 1.0) &&
            within(graphics.texelAlignment.y, -1.0, 1.0) && within(graphics.texelAlignment.z, -1.0, 1.0) &&
            within(cache.cacheTTLframes, 1, FontCache::kMaxCacheTTLframes);
        if (!inRange) std::abort();
    } catch (const FuzzFatal&) {
        std::abort(); // nothing in a user's file may end the program
    }
    // A damaged input was moved aside; the next input starts from nothing.
    unlink((dataFolder + "RaxVesperil.cfg.corrupt").c_str());
    return 0;
}
