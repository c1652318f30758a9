// The audio service: device start-up with its fall-back order, mode-driven pause and resume,
// and the switch of the current music.
#include "audio/QovAudio.h"

#include <algorithm>
#include <cstdio>

#include "audio/SoundDecoder.h"
#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "base/Log.h"
#include "base/Text.h"
#include "config/ConfigKeys.h"
#include "config/MemoryIniFile.h"
#include "object/EngineMode.h"
#include "plat/Audio.h"

namespace audio = plat::audio;

QOV_RUNTIME_CLASS_ROOT(QovAudio, nullptr);

namespace {

struct ErrorName {
    int32_t code;
    const char16_t* name;
};

constexpr ErrorName kErrorNames[] = {
    {-1, u"BASS_ERROR_UNKNOWN"},  {0, u"BASS_OK"},
    {1, u"BASS_ERROR_MEM"},       {2, u"BASS_ERROR_FILEOPEN"},
    {3, u"BASS_ERROR_DRIVER"},    {4, u"BASS_ERROR_BUFLOST"},
    {5, u"BASS_ERROR_HANDLE"},    {6, u"BASS_ERROR_FORMAT"},
    {7, u"BASS_ERROR_POSITION"},  {8, u"BASS_ERROR_INIT"},
    {9, u"BASS_ERROR_START"},     {14, u"BASS_ERROR_ALREADY"},
    {18, u"BASS_ERROR_NOCHAN"},   {19, u"BASS_ERROR_ILLTYPE"},
    {20, u"BASS_ERROR_ILLPARAM"}, {21, u"BASS_ERROR_NO3D"},
    {22, u"BASS_ERROR_NOEAX"},    {23, u"BASS_ERROR_DEVICE"},
    {24, u"BASS_ERROR_NOPLAY"},   {25, u"BASS_ERROR_FREQ"},
    {27, u"BASS_ERROR_NOTFILE"},  {29, u"BASS_ERROR_NOHW"},
    {31, u"BASS_ERROR_EMPTY"},    {32, u"BASS_ERROR_NONET"},
    {33, u"BASS_ERROR_CREATE"},   {34, u"BASS_ERROR_NOFX"},
    {37, u"BASS_ERROR_NOTAVAIL"}, {38, u"BASS_ERROR_DECODE"},
    {39, u"BASS_ERROR_DX"},       {40, u"BASS_ERROR_TIMEOUT"},
    {41, u"BASS_ERROR_FILEFORM"}, {42, u"BASS_ERROR_SPEAKER"},
    {43, u"BASS_ERROR_VERSION"},  {44, u"BASS_ERROR_CODEC"},
    {45, u"BASS_ERROR_ENDED"},    {46, u"BASS_ERROR_BUSY"},
};

constexpr uint32_t kMinimumVersion = 0x02040a08;

} // namespace

namespace {
QovAudio* installedAudio = nullptr;
} // namespace

QovAudio* QovAudio::installed() { return installedAudio; }

QovAudio::QovAudio(MemoryIniFile& config, void* windowHandle)
    : config_(config), decoder_(std::make_unique<SoundDecoder>()) {
    QOV_LOG(u"Starting...");
    bNoAudio = configBool(config, u"QovAudio", u"bNoAudio", false);
    frequency = 22050;
    // Rates the output can be opened at; the game itself writes 11025, 22050 or 44100.
    frequency = configInt(config, u"QovAudio", u"frequency", frequency, 8000, 192000);
    configInt(config, u"QovAudio", u"channels", 32, 1, 256);

    QOV_LOG(u"Using BASS version %08x", audio::version());
    QOV_ASSERT_TEXT(audio::version() >= kMinimumVersion, u"BASS_GetVersion()>=0x02040a08");

    audio::setConfig(audio::kConfigDefaultDevice, 1);
    audio::setConfig(audio::kConfigUnicode, 1);

    QOV_LOG(u"Available audio devices: ");
    QOV_LOG(u"-1.  (default device)");
    int deviceCount = 0;
    for (audio::DeviceInfo device; audio::deviceInfo(deviceCount, device); ++deviceCount) {
        const WString driver = device.driver.empty() ? WString(u"none") : utf8ToWString(device.driver);
        QOV_LOG(u"%d.  %s (driver=%s) flags=%s %s %s", deviceCount, utf8ToWString(device.name), driver,
                WString((device.flags & audio::kDeviceEnabled) ? u"ENABLED" : u""),
                WString((device.flags & audio::kDeviceDefault) ? u"DEFAULT" : u""),
                WString((device.flags & audio::kDeviceInitialised) ? u"INIT" : u""));
    }

    if (bNoAudio) {
        QOV_LOG(u"Sound has been muted.");
    } else {
        QOV_LOG(u"Creating audio: %d Hz.", frequency);
        bool started = false;
        // The system default first, then every listed device; device 0 is the silent one and
        // only the last resort below.
        for (int device = -1; device < deviceCount && !started; device = device == -1 ? 1 : device + 1) {
            QOV_LOG(u"Attempting to initialize device %d...", device);
            if (audio::initDevice(device, static_cast<uint32_t>(frequency), audio::kDevice3D, windowHandle)) {
                QOV_LOG(u"...success!");
                started = true;
            } else {
                // Only a log line: an unknown code here must not end a start that would
                // otherwise fall back to the silent device.
                const int32_t code = audio::lastError();
                const char16_t* name = findBASSErrorName(code);
                QOV_LOG(u"... failed with '%s'", name ? WString(name) : formatString(u"BASS_ERROR_%d", code));
            }
        }
        if (!started) {
            bNoAudio = true;
            // The one line a player sees on a machine without a working sound device.
            std::fprintf(stderr, "RaxVesperil: no sound device could be opened; sound is off.\n");
        }
    }

    if (bNoAudio) {
        QOV_LOG(u"Attempting to initialize device 0 (mute)...");
        if (!audio::initDevice(0, static_cast<uint32_t>(frequency), audio::kDevice3D, windowHandle))
            QOV_FAIL_STATEMENT(getBASSErrorString(audio::lastError()),
                               u"BASS_Init(0,frequency,BASS_DEVICE_3D,qov->hWindowHandle,NULL)");
    }

    // The system's driver behind the device, for whoever reads the log of a silent run.
    const std::string driver = audio::outputDriver();
    QOV_LOG(u"Audio driver: %s", driver.empty() ? WString(u"none") : utf8ToWString(driver));
    logInfo();
    QOV_LOG(u"Started.");
    // Only a finished service is installed: a failed start leaves nothing behind.
    installedAudio = this;
}

QovAudio::~QovAudio() {
    if (installedAudio == this) installedAudio = nullptr;
    config_.setInt(u"QovAudio", u"frequency", frequency);
    // Before the device goes: a decode under way ends with its sample made.
    decoder_.reset();
    audio::freeDevice();
}

void QovAudio::onQOVmodeChange(int oldMode, int newMode) {
    if (oldMode == EngineMode::MODE_OK && newMode == EngineMode::MODE_PAUSED) audio::pauseOutput();
    if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_OK) audio::startOutput();
}

void QovAudio::playMusic(SoundStream* stream) {
    if (stream == pCurrentMusic) return;
    if (pCurrentMusic) pCurrentMusic->stop();
    pCurrentMusic = stream;
    if (stream) stream->play(0.0f);
}

void QovAudio::update() {
    if (opening_.empty()) return;
    // Taking a stream over leaves the list.
    const std::vector<SoundStream*> streams = opening_;
    for (SoundStream* stream : streams) stream->takeOpened();
}

void QovAudio::forgetOpening(SoundStream* stream) {
    opening_.erase(std::remove(opening_.begin(), opening_.end(), stream), opening_.end());
}

const char16_t* QovAudio::findBASSErrorName(int32_t code) {
    for (const ErrorName& entry : kErrorNames)
        if (entry.code == code) return entry.name;
    return nullptr;
}

void QovAudio::setVolumes(uint32_t sample, uint32_t music, uint32_t stream) {
    audio::setConfig(audio::kConfigSampleVolume, sample);
    audio::setConfig(audio::kConfigMusicVolume, music);
    audio::setConfig(audio::kConfigStreamVolume, stream);
}

WString QovAudio::getBASSErrorString(int32_t code) {
    if (const char16_t* name = findBASSErrorName(code)) return name;
    QOV_ERROR(formatString(u"Unknown BASS error: %08x", code));
}

void QovAudio::logInfo() {
    audio::OutputInfo info;
    audio::outputInfo(info);
    const auto print = [](const auto&... args) { logRawLine(formatString(args...)); };
    struct Capability {
        uint32_t bit;
        const char16_t* name;
    };
    constexpr Capability kCapabilities[] = {
        {0x10, u"DSCAPS_CONTINUOUSRATE"},  {0x20, u"DSCAPS_EMULDRIVER"},       {0x40, u"DSCAPS_CERTIFIED"},
        {0x100, u"DSCAPS_SECONDARYMONO"},  {0x200, u"DSCAPS_SECONDARYSTEREO"}, {0x400, u"DSCAPS_SECONDARY8BIT"},
        {0x800, u"DSCAPS_SECONDARY16BIT"},
    };
    WString set, clear;
    for (const Capability& capability : kCapabilities) {
        WString& list = (info.flags & capability.bit) ? set : clear;
        list += u" ";
        list += capability.name;
    }
    print(u"\t%s:%s", WString(u"info.flags"), set);
    if (!clear.empty()) print(u"\t%s %s", WString(u"(unsupported)"), clear);
    const std::pair<const char16_t*, uint32_t> first[] = {
        {u"info.hwsize", info.hwsize}, {u"info.hwfree", info.hwfree},   {u"info.freesam", info.freesam},
        {u"info.free3d", info.free3d}, {u"info.minrate", info.minrate}, {u"info.maxrate", info.maxrate},
    };
    for (const auto& [name, value] : first) print(u"\t%s: %u", WString(name), value);
    print(u"\tinfo.eax: %s", WString(info.eax ? u"true" : u"false"));
    const std::pair<const char16_t*, uint32_t> second[] = {
        {u"info.minbuf", info.minbuf},       {u"info.dsver", info.dsver},       {u"info.latency", info.latency},
        {u"info.initflags", info.initflags}, {u"info.speakers", info.speakers},
    };
    for (const auto& [name, value] : second) print(u"\t%s: %u", WString(name), value);
}
