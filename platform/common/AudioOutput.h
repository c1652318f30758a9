// The device end of the audio facade: lists output devices and opens one. A pulling output
// (SDL) calls mixFromDevice on its own thread; a clock-driven one (headless) leaves mixing to
// the facade, which mixes as the clock moves. Used only by the facade, under its mutex.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plat/Audio.h"

namespace plat::audio::detail {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Devices 1.. of the facade's list (device 0, the silent one, is the facade's own).
    virtual std::vector<DeviceInfo> devices() = 0;
    // Opens device -1 (the system default) or 1..N-1 for signed 16-bit stereo at `frequency`.
    // kOk or the facade's error code. A pulling output starts calling mixFromDevice.
    virtual int32_t open(int device, uint32_t frequency, uint32_t& bufferFrames) = 0;
    // Stops the output; when it returns, mixFromDevice is no longer called. Must be called
    // without the facade's mutex held (the output thread may be waiting for it).
    virtual void close() = 0;
    // True when the facade mixes by the clock instead of being pulled.
    virtual bool clockDriven() const = 0;
    // The system driver an open device plays through.
    virtual std::string driver() const = 0;
};

std::unique_ptr<AudioOutput> createSdlAudioOutput();
std::unique_ptr<AudioOutput> createHeadlessAudioOutput();

// Fills `frames` stereo frames with the mix (silence while no device is open or the output is
// paused). The output thread's entry into the facade.
void mixFromDevice(int16_t* out, uint32_t frames);

// Forgets the headless output's captured frames.
void dropCapture();

} // namespace plat::audio::detail
