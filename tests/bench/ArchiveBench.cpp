// Reading every entry of a 50 MB archive through the file manager, against reading the same
// bytes from the same file with plain read() calls. Stored entries are read through the
// bounded window over the archive file, so the goal is at least 0.8 of the raw rate.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/Text.h"
#include "files/FileManager.h"
#include "files/WadWriter.h"
#include "object/ObjectList.h"

namespace {

constexpr uint32_t kEntrySize = 256 * 1024;
constexpr int kEntries = 200; // 50 MiB

struct ArchiveFixture {
    ArchiveFixture() {
        folder = std::filesystem::temp_directory_path() / ("qov-archive-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "bench.dat").string();
        std::mt19937 random(7);
        WadWriter writer(false);
        std::vector<uint8_t> bytes(kEntrySize);
        for (int i = 0; i < kEntries; ++i) {
            for (auto& b : bytes) b = static_cast<uint8_t>(random());
            names.push_back(formatString(u"data/entry%03d.bin", i));
            writer.addFile(names.back(), bytes.data(), kEntrySize);
        }
        writer.write(utf8ToWString(path));
        ObjectList::setCurrent(&objects);
        state.log = [](const std::string&, const WString&) {};
        files = std::make_unique<FileManager>(state);
        files->useWad(utf8ToWString(path));
    }
    ~ArchiveFixture() {
        files.reset();
        ObjectList::setCurrent(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string path;
    std::vector<WString> names;
    ObjectList objects;
    FileEngineState state;
    std::unique_ptr<FileManager> files;
};

ArchiveFixture& fixture() {
    static ArchiveFixture instance;
    return instance;
}

void BM_ArchiveReadAllStoredEntries(benchmark::State& state) {
    ArchiveFixture& f = fixture();
    std::vector<uint8_t> buffer(kEntrySize);
    for (auto _ : state) {
        for (const WString& name : f.names) {
            uint32_t size = 0;
            std::unique_ptr<FileStream> stream = f.files->open(name, &size);
            benchmark::DoNotOptimize(stream->read(buffer.data(), static_cast<int32_t>(size)));
        }
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kEntrySize) * kEntries);
}
BENCHMARK(BM_ArchiveReadAllStoredEntries)->Unit(benchmark::kMillisecond);

void BM_RawReadSameBytes(benchmark::State& state) {
    ArchiveFixture& f = fixture();
    std::vector<uint8_t> buffer(kEntrySize);
    const off_t firstBlock = f.files->wadEntries.at(f.names.front()).offset;
    for (auto _ : state) {
        int fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
        ::lseek(fd, firstBlock, SEEK_SET);
        for (int i = 0; i < kEntries; ++i) benchmark::DoNotOptimize(::read(fd, buffer.data(), kEntrySize));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kEntrySize) * kEntries);
}
BENCHMARK(BM_RawReadSameBytes)->Unit(benchmark::kMillisecond);

} // namespace
