// The headless audio output and the test controls of the facade. The headless output lists
// the silent device 0 and configurable devices, answers initialisation with configured
// results, and mixes on the clock: every facade call first mixes the frames that the clock
// (the fake clock in tests) has moved past, into a capture buffer or nowhere.
// Main thread only, and only while no device is open unless said otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "plat/Audio.h"

namespace plat::audio {

// Which output the facade opens devices on. Chosen from plat::backend() at first use; a test
// may switch (for instance to the real output with SDL's disk driver) while no device is open.
enum class OutputKind { Real, Headless };
void selectOutput(OutputKind kind);

struct HeadlessAudioSetup {
    // Devices 1.. of the list (device 0, "No sound", always comes first).
    std::vector<DeviceInfo> devices = {{"Headless output", "headless", kDeviceEnabled | kDeviceDefault}};
    // The error initDevice reports for a device (-1 the default device); missing: success.
    std::map<int, int32_t> initErrors;
    // The interface version the facade reports, so callers' version checks can be tried.
    uint32_t reportedVersion = kVersion;
    // Keep the mixed output (signed 16-bit stereo) for takeCapture.
    bool capture = false;
};

// Replaces the setup; resetting also drops the captured output.
void setHeadlessAudioSetup(const HeadlessAudioSetup& setup);
const HeadlessAudioSetup& headlessAudioSetup();

// The captured frames (interleaved left, right) since the last call, taken out of the buffer.
std::vector<int16_t> takeCapture();

// The samples loaded and not freed yet, on any output: for tests that check that nothing is
// left behind. Any thread.
uint32_t liveSampleCount();

// Mixes the given number of frames at once, whatever the clock says, into out (interleaved
// stereo) when given, else into the capture buffer (when capturing) or nowhere. For
// benchmarks of the mixer; any output, device open.
void mixFramesNow(uint32_t frames, int16_t* out = nullptr);

} // namespace plat::audio
