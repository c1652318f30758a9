// Writing and reading a packet of 100,000 mixed values (variable-length integers, halves,
// floats, bits and short strings), the shape of a large replicated game state.
#include <benchmark/benchmark.h>

#include <vector>

#include "wire/Packet.h"

namespace {
constexpr int VALUES = 100000;

struct Mixed {
    std::vector<uint32_t> uints;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<WString> names;
    Mixed() {
        uint32_t x = 12345;
        auto next = [&x] { return x = x * 214013u + 2531011u; };
        for (int i = 0; i < VALUES / 5; ++i) {
            uints.push_back(next() >> (next() % 32));
            ints.push_back(static_cast<int32_t>(next() >> 16) - 32768);
            floats.push_back(static_cast<float>(next() % 100000) / 7.0f);
        }
        for (int i = 0; i < 64; ++i) names.push_back(u"player " + WString(static_cast<size_t>(i % 20), u'x'));
    }
};

const Mixed& mixed() {
    static const Mixed m;
    return m;
}

// Five values per step: a uint, an int, a half, a raw float, and a bit or a string in turn.
void transferAll(Packet& p, Mixed& m) {
    for (int i = 0; i < VALUES / 5; ++i) {
        p.doUInt(m.uints[size_t(i)]);
        p.doInt(m.ints[size_t(i)]);
        p.doHalf(m.floats[size_t(i)]);
        p.doFloat(m.floats[size_t(i)]);
        if (i % 8 == 0) {
            p.doUString(m.names[size_t(i) % m.names.size()], 32);
        } else {
            bool flag = (i & 1) != 0;
            p.doBool(flag);
        }
    }
}

void BM_PacketWrite(benchmark::State& state) {
    Mixed m = mixed();
    Packet p(Packet::FLAG_COMMANDS);
    int64_t bytes = 0;
    for (auto _ : state) {
        p.resetToWrite();
        transferAll(p, m);
        bytes += p.size();
        benchmark::DoNotOptimize(p.data());
    }
    state.SetBytesProcessed(bytes);
    state.counters["packetBytes"] = p.size();
}
BENCHMARK(BM_PacketWrite)->Unit(benchmark::kMillisecond);

void BM_PacketRead(benchmark::State& state) {
    Mixed m = mixed();
    Packet written(Packet::FLAG_COMMANDS);
    transferAll(written, m);
    written.rewindToRead();
    Packet p(Packet::FLAG_COMMANDS, 0);
    Mixed out = mixed();
    int64_t bytes = 0;
    for (auto _ : state) {
        p.loadForReading(written.data(), written.size());
        transferAll(p, out);
        if (p.hasError()) state.SkipWithError("read failed");
        bytes += p.size();
        benchmark::DoNotOptimize(out.uints.data());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PacketRead)->Unit(benchmark::kMillisecond);
} // namespace
