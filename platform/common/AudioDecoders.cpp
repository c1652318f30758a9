// The audio facade's decoders: RIFF WAV read by hand with every chunk size checked, Ogg
// Vorbis through libvorbisfile on a memory reader. Shared by the real and headless outputs.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "plat/Audio.h"
#include "plat/AudioDecoder.h"

namespace plat::audio {

namespace {

uint32_t readLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t readLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Rates outside this range are not audio a game ships; they would only feed absurd steps
// into the mixer.
constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 384000;

class WavDecoder : public Decoder {
public:
    explicit WavDecoder(const WavLayout& layout) : layout_(layout) {
        rate_ = layout.rate;
        channels_ = layout.channels;
        frameBytes_ = layout.channels * layout.bitsPerSample / 8;
        frames_ = layout.dataBytes / frameBytes_;
    }

    size_t read(int16_t* out, size_t frames) override {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(frames, frames_ - position_));
        const uint8_t* p = layout_.data + position_ * frameBytes_;
        const size_t values = count * channels_;
        if (layout_.bitsPerSample == 8) {
            for (size_t i = 0; i < values; ++i) out[i] = static_cast<int16_t>((static_cast<int>(p[i]) - 128) * 256);
        } else {
            for (size_t i = 0; i < values; ++i) out[i] = static_cast<int16_t>(readLe16(p + 2 * i));
        }
        position_ += count;
        return count;
    }

    bool seek(uint64_t frame) override {
        if (frame > frames_) return false;
        position_ = frame;
        return true;
    }

private:
    WavLayout layout_;
    uint32_t frameBytes_ = 1;
    uint64_t position_ = 0;
};

// libvorbisfile's view of a block of memory.
struct MemoryReader {
    const uint8_t* bytes;
    size_t size;
    size_t position;
};

size_t memoryRead(void* destination, size_t size, size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (reader->size - reader->position) / size);
    std::memcpy(destination, reader->bytes + reader->position, items * size);
    reader->position += items * size;
    return items;
}

int memorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(reader->position);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(reader->size);
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(reader->size)) return -1;
    reader->position = static_cast<size_t>(target);
    return 0;
}

long memoryTell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->position); }

class VorbisDecoder : public Decoder {
public:
    VorbisDecoder(const uint8_t* bytes, size_t size) : reader_{bytes, size, 0} {}
    ~VorbisDecoder() override {
        if (open_) ov_clear(&file_);
    }

    int32_t open() {
        const ov_callbacks callbacks = {&memoryRead, &memorySeek, nullptr, &memoryTell};
        if (ov_open_callbacks(&reader_, &file_, nullptr, 0, callbacks) != 0) return kErrorFileForm;
        open_ = true;
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info || (info->channels != 1 && info->channels != 2)) return kErrorFormat;
        if (info->rate < static_cast<long>(kMinRate) || info->rate > static_cast<long>(kMaxRate)) return kErrorFormat;
        const ogg_int64_t total = ov_pcm_total(&file_, -1);
        if (total < 0) return kErrorFileForm;
        rate_ = static_cast<uint32_t>(info->rate);
        channels_ = static_cast<uint32_t>(info->channels);
        frames_ = static_cast<uint64_t>(total);
        return kOk;
    }

    size_t read(int16_t* out, size_t frames) override {
        size_t done = 0;
        while (done < frames) {
            const size_t wantBytes = std::min<size_t>((frames - done) * channels_ * 2, 1 << 16);
            int section = 0;
            const long got = ov_read(&file_, reinterpret_cast<char*>(out + done * channels_),
                                     static_cast<int>(wantBytes), 0, 2, 1, &section);
            if (got == OV_HOLE) continue;
            if (got <= 0) break;
            // A chained file whose later part changes the layout is cut off there.
            const vorbis_info* info = ov_info(&file_, section);
            if (!info || static_cast<uint32_t>(info->channels) != channels_) break;
            done += static_cast<size_t>(got) / (channels_ * 2);
        }
        return done;
    }

    bool seek(uint64_t frame) override {
        if (frame > frames_) return false;
        return ov_pcm_seek(&file_, static_cast<ogg_int64_t>(frame)) == 0;
    }

private:
    MemoryReader reader_;
    OggVorbis_File file_{};
    bool open_ = false;
};

} // namespace

int32_t parseWav(const uint8_t* bytes, size_t size, WavLayout& layout) {
    layout = WavLayout{};
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return kErrorFileForm;
    // The RIFF size may be wrong in files written by careless tools; the real end is the
    // smaller of it and the bytes we have.
    const uint64_t riffEnd = std::min<uint64_t>(size, 8 + static_cast<uint64_t>(readLe32(bytes + 4)));
    bool haveFormat = false;
    uint16_t formatTag = 0;
    uint64_t at = 12;
    while (at + 8 <= riffEnd) {
        const uint8_t* chunk = bytes + at;
        const uint64_t chunkSize = readLe32(chunk + 4);
        const uint64_t bodyStart = at + 8;
        const uint64_t available = riffEnd - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) return kErrorFileForm;
            const uint8_t* body = bytes + bodyStart;
            formatTag = readLe16(body);
            layout.channels = readLe16(body + 2);
            layout.rate = readLe32(body + 4);
            layout.bitsPerSample = readLe16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return kErrorFileForm;
            if (formatTag != 1) return kErrorFormat;
            if (layout.channels != 1 && layout.channels != 2) return kErrorFormat;
            if (layout.bitsPerSample != 8 && layout.bitsPerSample != 16) return kErrorFormat;
            if (layout.rate < kMinRate || layout.rate > kMaxRate) return kErrorFormat;
            // A file cut short keeps the frames that are there.
            const uint64_t dataBytes = std::min(chunkSize, available);
            const uint32_t frameBytes = layout.channels * layout.bitsPerSample / 8;
            layout.data = bytes + bodyStart;
            layout.dataBytes = static_cast<uint32_t>(dataBytes - dataBytes % frameBytes);
            return kOk;
        }
        // Chunks are padded to an even size.
        const uint64_t next = bodyStart + chunkSize + (chunkSize & 1);
        if (next > riffEnd) break;
        at = next;
    }
    return kErrorFileForm;
}

std::unique_ptr<Decoder> openDecoder(const uint8_t* bytes, size_t size, int32_t& error) {
    error = kOk;
    if (!bytes || size < 4) {
        error = kErrorFileForm;
        return nullptr;
    }
    if (std::memcmp(bytes, "RIFF", 4) == 0) {
        WavLayout layout;
        error = parseWav(bytes, size, layout);
        if (error != kOk) return nullptr;
        return std::make_unique<WavDecoder>(layout);
    }
    if (std::memcmp(bytes, "OggS", 4) == 0) {
        auto decoder = std::make_unique<VorbisDecoder>(bytes, size);
        error = decoder->open();
        if (error != kOk) return nullptr;
        return decoder;
    }
    error = kErrorFileForm;
    return nullptr;
}

} // namespace plat::audio
