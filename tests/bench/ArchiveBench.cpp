// Reading every entry of a 50 MB archive through the file manager, against a reader that
// keeps one descriptor open and reads the same bytes with one call per entry. Stored entries
// are read from the mounted archive's open file, so the goal is at least 0.8 of the raw rate.
// The comparison runs both readers in turns, several rounds, alternating which goes first, so
// that the page cache and the clock's state favour neither; its "ratio" counter is the raw
// reader's time over the archive reader's time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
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
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        for (const WString& name : names) offsets.push_back(files->wadEntries.at(name).offset);
    }
    ~ArchiveFixture() {
        ::close(descriptor);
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
    int descriptor = -1;
    std::vector<uint32_t> offsets;
};

ArchiveFixture& fixture() {
    static ArchiveFixture instance;
    return instance;
}

void readThroughArchive(ArchiveFixture& f, std::vector<uint8_t>& buffer) {
    for (const WString& name : f.names) {
        uint32_t size = 0;
        std::unique_ptr<FileStream> stream = f.files->open(name, &size);
        benchmark::DoNotOptimize(stream->read(buffer.data(), static_cast<int32_t>(size)));
    }
}

void readThroughOneDescriptor(ArchiveFixture& f, std::vector<uint8_t>& buffer) {
    for (uint32_t offset : f.offsets)
        benchmark::DoNotOptimize(::pread(f.descriptor, buffer.data(), kEntrySize, offset));
}

void BM_ArchiveReadAllStoredEntries(benchmark::State& state) {
    ArchiveFixture& f = fixture();
    std::vector<uint8_t> buffer(kEntrySize);
    for (auto _ : state) readThroughArchive(f, buffer);
    state.SetBytesProcessed(state.iterations() * int64_t(kEntrySize) * kEntries);
}
BENCHMARK(BM_ArchiveReadAllStoredEntries)->Unit(benchmark::kMillisecond);

void BM_OneDescriptorReadSameBytes(benchmark::State& state) {
    ArchiveFixture& f = fixture();
    std::vector<uint8_t> buffer(kEntrySize);
    for (auto _ : state) readThroughOneDescriptor(f, buffer);
    state.SetBytesProcessed(state.iterations() * int64_t(kEntrySize) * kEntries);
}
BENCHMARK(BM_OneDescriptorReadSameBytes)->Unit(benchmark::kMillisecond);

// One round per iteration: both readers read every entry, in turns.
void BM_ArchiveAgainstOneDescriptor(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ArchiveFixture& f = fixture();
    std::vector<uint8_t> buffer(kEntrySize);
    Clock::duration archiveTime{}, rawTime{};
    const auto timed = [&](Clock::duration& total, auto read) {
        const Clock::time_point start = Clock::now();
        read(f, buffer);
        total += Clock::now() - start;
    };
    bool archiveFirst = true;
    for (auto _ : state) {
        if (archiveFirst) {
            timed(archiveTime, readThroughArchive);
            timed(rawTime, readThroughOneDescriptor);
        } else {
            timed(rawTime, readThroughOneDescriptor);
            timed(archiveTime, readThroughArchive);
        }
        archiveFirst = !archiveFirst;
    }
    const double bytes = double(state.iterations()) * kEntrySize * kEntries;
    const double archiveSeconds = std::chrono::duration<double>(archiveTime).count();
    const double rawSeconds = std::chrono::duration<double>(rawTime).count();
    state.counters["archive_GBps"] = bytes / archiveSeconds / 1e9;
    state.counters["raw_GBps"] = bytes / rawSeconds / 1e9;
    state.counters["ratio"] = rawSeconds / archiveSeconds;
}
BENCHMARK(BM_ArchiveAgainstOneDescriptor)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
