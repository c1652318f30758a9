// Reading every entry of a 50 MB archive through the file manager, against a reader that
// keeps one descriptor open and reads the same bytes with one call per entry. Stored entries
// are read from the mounted archive's open file, so the goal is at least 0.8 of the raw rate.
// The comparison runs both readers in turns, several rounds, alternating which goes first, so
// that the page cache and the clock's state favour neither; its "ratio" counter is the raw
// reader's time over the archive reader's time. The "Small" comparison does the same over an
// archive of 4,000 entries of 1 to 4 KiB, where the cost of opening an entry (the name lookup,
// the stream) counts as much as the read; so does the comparison over entries of 1 KiB and
// of 4 KiB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <time.h>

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

#include "InTurns.h"

namespace {

constexpr uint32_t kEntrySize = 256 * 1024;
constexpr int kEntries = 200; // 50 MiB
constexpr int kSmallEntries = 4000;
constexpr int kSizedEntries = 10000;

struct ArchiveFixture {
    // Entries of kEntrySize bytes, or (small) of 1 to 4 KiB, or kSizedEntries of entrySize bytes.
    explicit ArchiveFixture(bool small, uint32_t entrySize = 0) {
        folder = std::filesystem::temp_directory_path() /
                 ((small ? "qov-archive-bench-small-" : "qov-archive-bench-") + std::to_string(entrySize) + "-" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "bench.dat").string();
        std::mt19937 random(7);
        WadWriter writer(false);
        std::vector<uint8_t> bytes(kEntrySize);
        const int count = entrySize ? kSizedEntries : small ? kSmallEntries : kEntries;
        for (int i = 0; i < count; ++i) {
            const uint32_t size = entrySize ? entrySize : small ? 1024 + uint32_t(random() % 3073) : kEntrySize;
            for (uint32_t k = 0; k < size; ++k) bytes[k] = static_cast<uint8_t>(random());
            names.push_back(formatString(u"data/sounds/entry%04d.bin", i));
            sizes.push_back(size);
            total += size;
            writer.addFile(names.back(), bytes.data(), size);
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
    std::vector<uint32_t> sizes;
    int64_t total = 0;
    ObjectList objects;
    FileEngineState state;
    std::unique_ptr<FileManager> files;
    int descriptor = -1;
    std::vector<uint32_t> offsets;
};

ArchiveFixture& fixture() {
    static ArchiveFixture instance(false);
    return instance;
}

ArchiveFixture& smallFixture() {
    static ArchiveFixture instance(true);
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
    for (size_t i = 0; i < f.offsets.size(); ++i)
        benchmark::DoNotOptimize(::pread(f.descriptor, buffer.data(), f.sizes[i], f.offsets[i]));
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
void compareReaders(benchmark::State& state, ArchiveFixture& f) {
    using Clock = std::chrono::steady_clock;
    std::vector<uint8_t> buffer(kEntrySize);
    Clock::duration archiveTime{}, rawTime{};
    double archiveCpu = 0.0, rawCpu = 0.0;
    const auto timed = [&](Clock::duration& total, double& cpu, auto read) {
        const double cpuStart = threadCpuSeconds();
        const Clock::time_point start = Clock::now();
        read(f, buffer);
        total += Clock::now() - start;
        cpu += threadCpuSeconds() - cpuStart;
    };
    bool archiveFirst = true;
    for (auto _ : state) {
        if (archiveFirst) {
            timed(archiveTime, archiveCpu, readThroughArchive);
            timed(rawTime, rawCpu, readThroughOneDescriptor);
        } else {
            timed(rawTime, rawCpu, readThroughOneDescriptor);
            timed(archiveTime, archiveCpu, readThroughArchive);
        }
        archiveFirst = !archiveFirst;
    }
    const double bytes = double(state.iterations()) * double(f.total);
    const double archiveSeconds = std::chrono::duration<double>(archiveTime).count();
    const double rawSeconds = std::chrono::duration<double>(rawTime).count();
    state.counters["archive_GBps"] = bytes / archiveSeconds / 1e9;
    state.counters["raw_GBps"] = bytes / rawSeconds / 1e9;
    state.counters["ratio"] = rawSeconds / archiveSeconds;
    // The same from the thread's CPU time (system time included), steadier on a busy machine.
    state.counters["cpu_ratio"] = rawCpu / archiveCpu;
}
void BM_ArchiveAgainstOneDescriptor(benchmark::State& state) { compareReaders(state, fixture()); }
BENCHMARK(BM_ArchiveAgainstOneDescriptor)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ArchiveSmallAgainstOneDescriptor(benchmark::State& state) { compareReaders(state, smallFixture()); }
BENCHMARK(BM_ArchiveSmallAgainstOneDescriptor)->Iterations(50)->Unit(benchmark::kMillisecond);

// The same over 10,000 entries all of one size (1 KiB, 4 KiB), where opening an entry is most
// of what reading it costs.
void BM_ArchiveEntriesOfOneSizeAgainstOneDescriptor(benchmark::State& state) {
    static ArchiveFixture oneKiB(true, 1024), fourKiB(true, 4096);
    compareReaders(state, state.range(0) == 1024 ? oneKiB : fourKiB);
}
BENCHMARK(BM_ArchiveEntriesOfOneSizeAgainstOneDescriptor)
    ->Arg(1024)
    ->Arg(4096)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

} // namespace
