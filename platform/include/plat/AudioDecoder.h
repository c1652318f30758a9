// The decoders behind the audio facade: a RIFF WAV reader (PCM 8/16-bit, mono/stereo) and
// Ogg Vorbis, both reading from memory and handing out interleaved signed 16-bit frames.
// Sound files are outside input: every chunk size is checked and nothing is read past the
// given bytes. The facade decodes a sample, and a stream's headers and first block, outside its
// mutex and the rest of a stream under it; a decoder itself is not shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat::audio {

// The parts of a RIFF WAV file the reader needs, pointing into the caller's bytes.
struct WavLayout {
    uint32_t rate = 0;
    uint32_t channels = 0;      // 1 or 2
    uint32_t bitsPerSample = 0; // 8 or 16
    const uint8_t* data = nullptr;
    uint32_t dataBytes = 0; // whole frames only, never past the end of the input
};

// Reads the chunk layout. kOk, kErrorFileForm when the bytes are not a RIFF WAV file, or
// kErrorFormat for a WAV file of an encoding the reader does not take.
int32_t parseWav(const uint8_t* bytes, size_t size, WavLayout& layout);

class Decoder {
public:
    virtual ~Decoder() = default;
    uint32_t rate() const { return rate_; }
    uint32_t channels() const { return channels_; }
    // Frames in the whole file (the decoder may deliver fewer when the file is damaged).
    uint64_t frames() const { return frames_; }
    // Decodes up to `frames` frames into out (frames x channels values); 0 at the end.
    virtual size_t read(int16_t* out, size_t frames) = 0;
    // Moves to a frame; false when the decoder cannot go there.
    virtual bool seek(uint64_t frame) = 0;

protected:
    uint32_t rate_ = 0;
    uint32_t channels_ = 0;
    uint64_t frames_ = 0;
};

// A decoder on the bytes, which must stay valid while it exists; null with the facade's
// error code (kErrorFileForm, kErrorFormat, kErrorMem) when the bytes are not a file it reads.
std::unique_ptr<Decoder> openDecoder(const uint8_t* bytes, size_t size, int32_t& error);

} // namespace plat::audio
