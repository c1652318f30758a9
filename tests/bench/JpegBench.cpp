// JPEG decoding through MemoryImageFile against the library's own djpeg on the same file.
// djpeg runs as a process (start-up, file read and a PPM written to /dev/null included), so
// its figure is an upper bound on the library's own decoding time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/Text.h"
#include "files/FileManager.h"
#include "image/MemoryImageFile.h"
#include "object/ObjectList.h"

namespace {

struct JpegFixture {
    JpegFixture() {
        folder = std::filesystem::temp_directory_path() / ("qov-jpeg-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "picture.jpg").string();
        ObjectList::setCurrent(&objects);
        {
            // A 1920 x 1080 picture with smooth areas, edges and some noise, as screenshots have.
            MemoryImageFile image(1920, 1080);
            std::mt19937 random(3);
            for (int y = 0; y < 1080; ++y)
                for (int x = 0; x < 1920; ++x) {
                    uint32_t noise = random() & 15;
                    uint32_t r = (x / 8 + noise) & 0xFF, g = ((x ^ y) / 4) & 0xFF, b = ((y * 255) / 1080) & 0xFF;
                    if ((x / 120 + y / 120) % 2) r = 255 - r;
                    image.pImageData[y * 1920 + x] = 0xFF000000u | r << 16 | g << 8 | b;
                }
            image.saveJPG(90, utf8ToWString(path));
        }
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~JpegFixture() {
        ObjectList::setCurrent(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string path;
    std::vector<uint8_t> bytes;
    ObjectList objects;
};

JpegFixture& fixture() {
    static JpegFixture instance;
    return instance;
}

void BM_DecodeJpegMemoryImageFile(benchmark::State& state) {
    JpegFixture& f = fixture();
    for (auto _ : state) {
        MemoryImageFile::DecodedImage image;
        MemoryImageFile::loadJPG(f.bytes.data(), static_cast<uint32_t>(f.bytes.size()), false, image);
        benchmark::DoNotOptimize(image.pixels.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeJpegMemoryImageFile)->Unit(benchmark::kMillisecond);

// The library's plain decode loop (memory source, RGB rows one at a time), as djpeg runs it,
// without the process around it.
void BM_DecodeJpegLibraryRgbRows(benchmark::State& state) {
    JpegFixture& f = fixture();
    std::vector<JSAMPLE> row;
    for (auto _ : state) {
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr error{};
        cinfo.err = jpeg_std_error(&error);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, f.bytes.data(), f.bytes.size());
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        row.resize(size_t(cinfo.output_width) * cinfo.output_components);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeJpegLibraryRgbRows)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegDjpegProcess(benchmark::State& state) {
    JpegFixture& f = fixture();
    if (std::system("command -v djpeg >/dev/null 2>&1") != 0) {
        state.SkipWithError("djpeg is not installed (package libjpeg-turbo-progs)");
        return;
    }
    const std::string command = "djpeg -outfile /dev/null '" + f.path + "'";
    for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeJpegDjpegProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
