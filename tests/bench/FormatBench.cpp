// The wide formatter against the C library's snprintf on the numeric formats of log lines.
// Each pair formats the same values; the formatter's goal is at most twice snprintf's time.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "base/Format.h"

namespace {

const WString kFunction = u"ResourceManager::loadTexture";
const char* const kNarrowFunction = "ResourceManager::loadTexture";

template <class Body> void runSnprintf(benchmark::State& state, Body body) {
    char buffer[256];
    unsigned counter = 12345;
    for (auto _ : state) {
        body(buffer, sizeof buffer, counter++);
        benchmark::DoNotOptimize(buffer);
    }
}

template <class Body> void runFormatInto(benchmark::State& state, Body body) {
    WString text;
    unsigned counter = 12345;
    for (auto _ : state) {
        body(text, counter++);
        benchmark::DoNotOptimize(text.data());
    }
}

void snprintfInt(benchmark::State& state) {
    runSnprintf(state, [](char* b, size_t n, unsigned i) { std::snprintf(b, n, "%d", static_cast<int>(i * 7919)); });
}
void formatInt(benchmark::State& state) {
    runFormatInto(state, [](WString& t, unsigned i) { formatStringInto(t, u"%d", static_cast<int>(i * 7919)); });
}
void formatStringInt(benchmark::State& state) {
    unsigned i = 12345;
    for (auto _ : state) benchmark::DoNotOptimize(formatString(u"%d", static_cast<int>(i++ * 7919)));
}

void snprintfHex(benchmark::State& state) {
    runSnprintf(state, [](char* b, size_t n, unsigned i) { std::snprintf(b, n, "%08x", i * 2654435761u); });
}
void formatHex(benchmark::State& state) {
    runFormatInto(state, [](WString& t, unsigned i) { formatStringInto(t, u"%08x", i * 2654435761u); });
}

void snprintfDouble(benchmark::State& state) {
    runSnprintf(state, [](char* b, size_t n, unsigned i) { std::snprintf(b, n, "%.3lf", i * 0.0123); });
}
void formatDouble(benchmark::State& state) {
    runFormatInto(state, [](WString& t, unsigned i) { formatStringInto(t, u"%.3lf", i * 0.0123); });
}

void snprintfLogLine(benchmark::State& state) {
    runSnprintf(state, [](char* b, size_t n, unsigned i) {
        std::snprintf(b, n, "+%lu\t%s(): Loaded '%s' (%dx%d, %u bytes) in %.3lf s", static_cast<unsigned long>(i),
                      kNarrowFunction, "gfx/ship.png", 256, 128, i * 3u, i * 0.0001);
    });
}
void formatLogLine(benchmark::State& state) {
    runFormatInto(state, [](WString& t, unsigned i) {
        formatStringInto(t, u"+%lu\t%s(): Loaded '%s' (%dx%d, %u bytes) in %.3lf s", static_cast<unsigned long>(i),
                         kFunction, u"gfx/ship.png", 256, 128, i * 3u, i * 0.0001);
    });
}
void formatStringLogLine(benchmark::State& state) {
    unsigned i = 12345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatString(u"+%lu\t%s(): Loaded '%s' (%dx%d, %u bytes) in %.3lf s",
                                              static_cast<unsigned long>(i), kFunction, u"gfx/ship.png", 256, 128,
                                              i * 3u, i * 0.0001));
        ++i;
    }
}

} // namespace

BENCHMARK(snprintfInt);
BENCHMARK(formatInt);
BENCHMARK(formatStringInt);
BENCHMARK(snprintfHex);
BENCHMARK(formatHex);
BENCHMARK(snprintfDouble);
BENCHMARK(formatDouble);
BENCHMARK(snprintfLogLine);
BENCHMARK(formatLogLine);
BENCHMARK(formatStringLogLine);
