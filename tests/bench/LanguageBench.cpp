// Reading texts: by id through the language store against a plain array index (the goal is
// at most 1.5 times the plain read), by key name, and the start-up cost of building the store.
#include <benchmark/benchmark.h>

#include <memory>

#include "language/Language.h"

namespace {

// Ids spread over the table, so the reads do not all hit one cache line.
int32_t nextId(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(kTextCount));
}

Language& store() {
    static const std::unique_ptr<Language> language = [] {
        auto l = std::make_unique<Language>(Language::compiledSource(), u"", nullptr);
        l->setLanguage(0);
        return l;
    }();
    return *language;
}

void plainArrayIndex(benchmark::State& state) {
    const char16_t* const* row = kLanguageTextsEn;
    uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(row[nextId(seed)]);
}

void languageGet(benchmark::State& state) {
    const Language& language = store();
    uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(language.get(nextId(seed)));
}

void languageGetByKey(benchmark::State& state) {
    const Language& language = store();
    const char16_t* const keys[] = {u"BUBBLESUCKER", u"BUBBLEBOSSQUIPA3", u"TIPAVOIDTERRAIN", u"NO_SUCH_KEY"};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(language.getByKey(keys[i++ & 3]));
}

void languageConstruction(benchmark::State& state) {
    for (auto _ : state) {
        Language language(Language::compiledSource(), u"", nullptr);
        benchmark::DoNotOptimize(language.table[0]);
    }
}

} // namespace

BENCHMARK(plainArrayIndex);
BENCHMARK(languageGet);
BENCHMARK(languageGetByKey);
BENCHMARK(languageConstruction)->Unit(benchmark::kMicrosecond);
