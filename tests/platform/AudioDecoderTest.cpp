// The WAV reader against well-formed and damaged files, and Ogg Vorbis decoding of a tone that
// sox encodes at test time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"
#include "TestSounds.h"
#include "plat/Audio.h"
#include "plat/AudioDecoder.h"

namespace audio = plat::audio;

namespace {

std::vector<int16_t> decodeAll(const std::string& bytes, int32_t& error, uint32_t& channels) {
    std::unique_ptr<audio::Decoder> decoder =
        audio::openDecoder(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
    if (!decoder) return {};
    channels = decoder->channels();
    std::vector<int16_t> out(static_cast<size_t>(decoder->frames()) * channels);
    out.resize(decoder->read(out.data(), static_cast<size_t>(decoder->frames())) * channels);
    return out;
}

std::string withLe32At(std::string bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(WavReader, DecodesEachPcmLayout) {
    const std::vector<int16_t> values = {0, 256, -256, 32512, -32768, 512};
    struct Case {
        uint32_t channels, bits;
    } cases[] = {{1, 16}, {2, 16}, {1, 8}, {2, 8}};
    for (const Case& c : cases) {
        int32_t error = -99;
        uint32_t channels = 0;
        const std::vector<int16_t> got =
            decodeAll(testsounds::wavBytes(8000, c.channels, c.bits, values), error, channels);
        EXPECT_EQ(error, audio::kOk);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(got, values) << c.channels << "ch " << c.bits << " bit";
    }
}

TEST(WavReader, DamagedFilesAreRefusedOrCutAtTheirLastWholeFrame) {
    const std::string good = testsounds::wavBytes(8000, 2, 16, {1, 2, 3, 4, 5, 6});
    const size_t dataSize = 40; // offset of the data chunk's size field
    struct Case {
        const char* what;
        std::string bytes;
        int32_t error;
        size_t values;
    } cases[] = {
        {"whole", good, audio::kOk, 6},
        {"data cut short", good.substr(0, good.size() - 3), audio::kOk, 4},
        {"data size past the end", withLe32At(good, dataSize, 0xFFFFFFF0u), audio::kOk, 6},
        {"fmt size past the end", withLe32At(good, 16, 0x7FFFFFFFu), audio::kErrorFileForm, 0},
        {"fmt too small", withLe32At(good, 16, 8), audio::kErrorFileForm, 0},
        {"no data chunk", good.substr(0, 36), audio::kErrorFileForm, 0},
        {"header only", good.substr(0, 12), audio::kErrorFileForm, 0},
        {"not riff", "RIFX" + good.substr(4), audio::kErrorFileForm, 0},
        {"not pcm", std::string(good).replace(20, 1, 1, '\x03'), audio::kErrorFormat, 0},
        {"24 bit", std::string(good).replace(34, 1, 1, '\x18'), audio::kErrorFormat, 0},
        {"six channels", std::string(good).replace(22, 1, 1, '\x06'), audio::kErrorFormat, 0},
        {"rate 0", withLe32At(good, 24, 0), audio::kErrorFormat, 0},
    };
    for (const Case& c : cases) {
        int32_t error = -99;
        uint32_t channels = 0;
        const std::vector<int16_t> got = decodeAll(c.bytes, error, channels);
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_EQ(got.size(), c.values) << c.what;
    }
}

TEST(WavReader, SkipsUnknownChunksWithTheirPadding) {
    std::string bytes = testsounds::wavBytes(8000, 1, 16, {7, 8, 9});
    bytes.insert(12, std::string("LIST\x03\x00\x00\x00"
                                 "abc\x00",
                                 12));
    bytes = withLe32At(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    int32_t error = -99;
    uint32_t channels = 0;
    EXPECT_EQ(decodeAll(bytes, error, channels), (std::vector<int16_t>{7, 8, 9}));
}

TEST(VorbisDecoder, DecodesAToneThatSoxEncoded) {
    TempFolder folder;
    const std::string wav = folder.path() + "/tone.wav";
    const std::string ogg = folder.path() + "/tone.ogg";
    writeFileBytes(wav, testsounds::wavBytes(22050, 1, 16, testsounds::sine(440, 22050, 22050)));
    const std::string command = "sox -q '" + wav + "' '" + ogg + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
    const std::string bytes = readFileBytes(ogg);
    int32_t error = -99;
    std::unique_ptr<audio::Decoder> decoder =
        audio::openDecoder(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->rate(), 22050u);
    EXPECT_EQ(decoder->channels(), 1u);
    EXPECT_EQ(decoder->frames(), 22050u);
    std::vector<int16_t> mono(22050);
    ASSERT_EQ(decoder->read(mono.data(), mono.size()), 22050u);
    std::vector<int16_t> stereo;
    for (int16_t v : mono) stereo.insert(stereo.end(), {v, v});
    EXPECT_NEAR(testsounds::measureHz(stereo, 22050), 440.0, 3.0);
    ASSERT_TRUE(decoder->seek(11025));
    EXPECT_EQ(decoder->read(mono.data(), mono.size()), 11025u);

    // A cut Ogg file opens as far as it goes or is refused; it never reads past its bytes.
    const std::string cut = bytes.substr(0, bytes.size() / 2);
    std::unique_ptr<audio::Decoder> partial =
        audio::openDecoder(reinterpret_cast<const uint8_t*>(cut.data()), cut.size(), error);
    if (partial) partial->read(mono.data(), mono.size());
}

} // namespace
