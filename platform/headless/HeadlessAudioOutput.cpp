// The headless audio output: a configurable device list and initialisation results, no
// sound card; the facade mixes by the clock into a capture buffer or nowhere.
#include "AudioOutput.h"
#include "plat/AudioHeadless.h"

namespace plat::audio {

namespace {

HeadlessAudioSetup& setupStorage() {
    static HeadlessAudioSetup* setup = new HeadlessAudioSetup;
    return *setup;
}

class HeadlessAudioOutput : public detail::AudioOutput {
public:
    std::vector<DeviceInfo> devices() override { return setupStorage().devices; }

    int32_t open(int device, uint32_t frequency, uint32_t& bufferFrames) override {
        const auto& errors = setupStorage().initErrors;
        const auto found = errors.find(device);
        if (found != errors.end() && found->second != kOk) return found->second;
        bufferFrames = frequency / 20;
        return kOk;
    }

    void close() override {}
    bool clockDriven() const override { return true; }
    std::string driver() const override { return "headless"; }
};

} // namespace

void setHeadlessAudioSetup(const HeadlessAudioSetup& setup) {
    setupStorage() = setup;
    detail::dropCapture();
}

const HeadlessAudioSetup& headlessAudioSetup() { return setupStorage(); }

std::unique_ptr<detail::AudioOutput> detail::createHeadlessAudioOutput() {
    return std::make_unique<HeadlessAudioOutput>();
}

} // namespace plat::audio
