// Two workloads measured in turns: every iteration of a benchmark runs one round of each (the
// one that goes first alternates) and times both on the thread's CPU clock, so that both meet
// the same machine: a neighbour's load or a change of clock speed falls on both alike, where
// two benchmarks of their own, even interleaved, can each meet a different one.
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <string>

// The calling thread's CPU time in seconds (system time included).
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Runs a round of `ours` and a round of `anchor` per iteration and reports the CPU time of a
// round of each ("<name>_us") and "ratio", ours over the anchor. A round should be long enough
// (a few hundred microseconds) that the clock's own cost does not show.
template <class Ours, class Anchor>
void compareInTurns(benchmark::State& state, const char* oursName, Ours&& ours, const char* anchorName,
                    Anchor&& anchor) {
    double oursCpu = 0.0;
    double anchorCpu = 0.0;
    const auto timed = [](double& total, auto& round) {
        const double start = threadCpuSeconds();
        round();
        total += threadCpuSeconds() - start;
    };
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            timed(oursCpu, ours);
            timed(anchorCpu, anchor);
        } else {
            timed(anchorCpu, anchor);
            timed(oursCpu, ours);
        }
        oursFirst = !oursFirst;
    }
    const double rounds = double(state.iterations());
    state.counters[std::string(oursName) + "_us"] = oursCpu / rounds * 1e6;
    state.counters[std::string(anchorName) + "_us"] = anchorCpu / rounds * 1e6;
    state.counters["ratio"] = oursCpu / anchorCpu;
}
