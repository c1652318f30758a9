// Fuzzes the sound decoders' front door: the RIFF WAV chunk reader and the decode of what it
// accepts (Ogg data takes the same door). Nothing may be read past the input.
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "plat/Audio.h"
#include "plat/AudioDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // A copy of exactly the input's size, so any read past it is caught.
    std::vector<uint8_t> bytes(data, data + size);
    plat::audio::WavLayout layout;
    const int32_t parsed = plat::audio::parseWav(bytes.data(), bytes.size(), layout);
    if (parsed == plat::audio::kOk) {
        if (layout.data < bytes.data() || layout.data + layout.dataBytes > bytes.data() + bytes.size()) std::abort();
    }
    int32_t error = 0;
    std::unique_ptr<plat::audio::Decoder> decoder = plat::audio::openDecoder(bytes.data(), bytes.size(), error);
    if (!decoder) return 0;
    std::vector<int16_t> out(4096 * decoder->channels());
    size_t total = 0;
    // Bounded, as a file may claim far more frames than it holds.
    for (int i = 0; i < 256; ++i) {
        const size_t got = decoder->read(out.data(), 4096);
        if (got == 0) break;
        if (got > 4096) std::abort();
        total += got;
    }
    if (decoder->seek(decoder->frames() / 2)) decoder->read(out.data(), 16);
    (void)total;
    return 0;
}
