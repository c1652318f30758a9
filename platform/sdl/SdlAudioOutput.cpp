// The real audio output: SDL's audio devices, pulled by SDL's audio thread, which calls into
// the facade's mixer for every buffer.
#include <SDL.h>
#include <dlfcn.h>

#include "AudioOutput.h"

namespace plat::audio::detail {

namespace {

// ALSA prints every failed lookup of its configuration to stderr (eight lines on a machine
// without a sound card) while SDL probes it. The engine logs the outcome and says once that
// sound is off, so the library's own lines are dropped: its error handler is replaced in the
// copy of the library that SDL loads (the same one, by its soname), when it is there at all.
void quietAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static const bool done = [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return true;
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
        if (set) set(&quietAlsaHandler);
        // Kept loaded: the handler must stay installed for SDL's own use of the library.
        return true;
    }();
    (void)done;
}

class SdlAudioOutput : public AudioOutput {
public:
    ~SdlAudioOutput() override {
        close();
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::vector<DeviceInfo> devices() override {
        std::vector<DeviceInfo> list;
        if (!ensureSubsystem()) return list;
        const char* driver = SDL_GetCurrentAudioDriver();
        const int count = SDL_GetNumAudioDevices(0);
        for (int i = 0; i < count; ++i) {
            const char* name = SDL_GetAudioDeviceName(i, 0);
            list.push_back(
                DeviceInfo{name ? name : "", driver ? driver : "", kDeviceEnabled | (i == 0 ? kDeviceDefault : 0u)});
        }
        return list;
    }

    int32_t open(int device, uint32_t frequency, uint32_t& bufferFrames) override {
        if (!ensureSubsystem()) return kErrorDriver;
        std::string name;
        if (device > 0) {
            const char* listed = SDL_GetAudioDeviceName(device - 1, 0);
            if (!listed) return kErrorDevice;
            name = listed;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = static_cast<int>(frequency);
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &SdlAudioOutput::pull;
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
        // works at the configured rate.
        device_ = SDL_OpenAudioDevice(device > 0 ? name.c_str() : nullptr, 0, &wanted, &obtained, 0);
        if (device_ == 0) return kErrorDriver;
        bufferFrames = obtained.samples;
        SDL_PauseAudioDevice(device_, 0);
        return kOk;
    }

    void close() override {
        if (device_ == 0) return;
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        // The subsystem goes too, so a later start picks up a changed driver choice.
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }

    bool clockDriven() const override { return false; }
    std::string driver() const override {
        const char* name = SDL_GetCurrentAudioDriver();
        return name ? name : "";
    }

private:
    static void pull(void*, Uint8* stream, int length) {
        mixFromDevice(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(length) / 4);
    }

    bool ensureSubsystem() {
        silenceAlsa();
        if (!subsystem_) subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        return subsystem_;
    }

    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace

std::unique_ptr<AudioOutput> createSdlAudioOutput() { return std::make_unique<SdlAudioOutput>(); }

} // namespace plat::audio::detail
