// The audio facade: output devices, samples decoded whole into memory, streams decoded while
// they play from the caller's memory, and the channels that play them. It keeps the calls,
// flags, attribute and option numbers, channel states, version number and error numbers that
// the engine's sound classes are written against, so those classes read like their design.
//
// Every call may run on any thread; all of them are serialised by one mutex that the mixer
// shares, except loadSample's decoding and createStream's opening (headers, decoder set-up, first block), which run before they take the mutex. A failing call returns 0, false or -1 and sets the calling thread's error code
// (lastError). Handles carry a generation: a handle that was freed, or overridden by a new
// channel, never names a later object. The handle table lives as long as the process, so
// after freeDevice every call fails with kErrorInit and touches nothing; the engine relies on
// late releases being harmless.
#pragma once

#include <cstdint>
#include <string>

namespace plat::audio {

using Handle = uint32_t; // 0 is never a valid handle

// The interface version this facade implements; callers require at least this value.
constexpr uint32_t kVersion = 0x02040a08;

// Error codes, as the engine's error-name table numbers them.
constexpr int32_t kOk = 0;
constexpr int32_t kErrorMem = 1;
constexpr int32_t kErrorFileOpen = 2;
constexpr int32_t kErrorDriver = 3;
constexpr int32_t kErrorHandle = 5;
constexpr int32_t kErrorFormat = 6;
constexpr int32_t kErrorPosition = 7;
constexpr int32_t kErrorInit = 8;
constexpr int32_t kErrorStart = 9;
constexpr int32_t kErrorAlready = 14;
constexpr int32_t kErrorNoChannel = 18;
constexpr int32_t kErrorIllegalType = 19;
constexpr int32_t kErrorIllegalParam = 20;
constexpr int32_t kErrorDevice = 23;
constexpr int32_t kErrorNoPlay = 24;
constexpr int32_t kErrorFreq = 25;
constexpr int32_t kErrorNotAvailable = 37;
constexpr int32_t kErrorFileForm = 41;
constexpr int32_t kErrorUnknown = -1;

// Options of setConfig.
constexpr uint32_t kConfigSampleVolume = 4; // global volume of sample channels, 0 to 10000
constexpr uint32_t kConfigStreamVolume = 5; // global volume of streams, 0 to 10000
constexpr uint32_t kConfigMusicVolume = 6;  // kept for callers; no module music is played here
constexpr uint32_t kConfigDefaultDevice = 36;
constexpr uint32_t kConfigUnicode = 42; // device names are always UTF-8 here

// Device flags of DeviceInfo.
constexpr uint32_t kDeviceEnabled = 1;
constexpr uint32_t kDeviceDefault = 2;
constexpr uint32_t kDeviceInitialised = 4;
// Flag of initDevice: accepted and reported back in OutputInfo::initFlags.
constexpr uint32_t kDevice3D = 4;

// Flags of loadSample and createStream.
constexpr uint32_t kSampleLoop = 4;
constexpr uint32_t kSampleOverVolume = 0x10000;
constexpr uint32_t kSampleOverPosition = 0x20000; // all channels in use: take the longest-playing one
constexpr uint32_t kSampleVoiceAllocation =
    0x40; // voice placement by the system; every voice is mixed in software here

// Channel attributes.
constexpr uint32_t kAttribFreq = 1; // Hz; 0 means the sample's own rate
constexpr uint32_t kAttribVol = 2;  // 0 to 1; a slide to a negative target fades out and stops
constexpr uint32_t kAttribPan = 3;  // -1 (left) to 1 (right)

// Channel states of channelState.
constexpr uint32_t kStopped = 0;
constexpr uint32_t kPlaying = 1;
constexpr uint32_t kStalled = 2;
constexpr uint32_t kPaused = 3; // playing while the whole output is paused

// Position mode: bytes of decoded 16-bit audio (frames x channels x 2).
constexpr uint32_t kPosByte = 0;

struct DeviceInfo {
    std::string name;   // UTF-8
    std::string driver; // UTF-8; empty when the device has none
    uint32_t flags = 0;
};

struct OutputInfo {
    uint32_t flags = 0; // capability bits in DirectSound's numbering
    uint32_t hwsize = 0, hwfree = 0, freesam = 0, free3d = 0;
    uint32_t minrate = 0, maxrate = 0;
    bool eax = false;
    uint32_t minbuf = 0, dsver = 0, latency = 0, initflags = 0, speakers = 0, freq = 0;
};

struct SampleInfo {
    uint32_t freq = 0;   // the sample's own rate in Hz
    float volume = 0.0f; // default volume of new channels (1 for a loaded sample)
    float pan = 0.0f;
    uint32_t flags = 0;
    uint32_t length = 0;  // bytes of decoded 16-bit audio
    uint32_t max = 0;     // most channels at once
    uint32_t origres = 0; // bits per sample of the source
    uint32_t chans = 0;
};

// Interface version (kVersion). Works without a device.
uint32_t version();
// Sets a global option (kConfig...). Works without a device; false for an unknown option.
bool setConfig(uint32_t option, uint32_t value);
uint32_t getConfig(uint32_t option);
// Device n of the list (0 is the silent "No sound" device); false past the end.
bool deviceInfo(int device, DeviceInfo& info);
// Opens a device for output at `frequency` Hz: -1 the system default, 0 the silent device
// (nothing is opened, channels still play against the clock). kErrorAlready when a device is
// open, kErrorDevice for a device number not in the list, kErrorDriver or kErrorFormat when
// the system refuses it.
bool initDevice(int device, uint32_t frequency, uint32_t flags, void* window);
// The calling thread's code of the last failure (kOk after a success).
int32_t lastError();
bool outputInfo(OutputInfo& info);
// Closes the device, frees every sample, stream and channel. Later calls fail with kErrorInit.
bool freeDevice();
// Stops all output where it is; playing channels then report kPaused.
bool pauseOutput();
bool startOutput();
// Mixes ahead; true (the output pulls its data by itself).
bool updateOutput(uint32_t milliseconds);
// Share of real time the mixer took for the last buffer, in percent.
float cpuLoad();
// Beyond the library's calls, for the log: the system's audio driver that the open device
// plays through ("pulseaudio", "alsa", "headless"); empty while no device or the silent one
// is open.
std::string outputDriver();

// Decodes a whole RIFF WAV (PCM 8/16-bit, mono/stereo) or Ogg Vorbis file from memory into a
// sample with at most maxChannels channels. The caller's memory may go right after.
Handle loadSample(const void* data, uint32_t offset, uint32_t length, uint32_t maxChannels, uint32_t flags);
bool sampleInfo(Handle sample, SampleInfo& info);
// Frees the sample and stops and frees every channel of it.
bool freeSample(Handle sample);
// The number of existing channels of the sample, -1 on failure.
int32_t sampleChannelCount(Handle sample);
// A channel of the sample, stopped at its start: a new one while fewer than the maximum exist
// (or onlyNew), else, with kSampleOverPosition, the one that has played longest (its old
// handle becomes invalid). A sample channel exists until it is stopped, ends or is overridden.
Handle sampleChannel(Handle sample, bool onlyNew);

// A stream that decodes from the caller's memory while it plays; the memory must stay valid
// until the stream is freed.
Handle createStream(const void* data, uint32_t offset, uint32_t length, uint32_t flags);
bool freeStream(Handle stream);

// Channel calls take sample channels and streams alike.
bool channelPlay(Handle channel, bool restart);
// A stopped sample channel is freed; a stopped stream stays and can be played again.
bool channelStop(Handle channel);
uint32_t channelState(Handle channel); // kStopped for an invalid handle (with its error set)
bool channelSetAttribute(Handle channel, uint32_t attribute, float value);
bool channelGetAttribute(Handle channel, uint32_t attribute, float& value);
// Moves the attribute linearly to value over the given time of output.
bool channelSlideAttribute(Handle channel, uint32_t attribute, float value, uint32_t milliseconds);
bool channelIsSliding(Handle channel, uint32_t attribute);
// Length and position in bytes of decoded 16-bit audio; -1 on failure.
int64_t channelLength(Handle channel, uint32_t mode);
int64_t channelPosition(Handle channel, uint32_t mode);
bool channelSetPosition(Handle channel, uint64_t position, uint32_t mode);

} // namespace plat::audio
