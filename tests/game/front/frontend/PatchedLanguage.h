// The compiled language tables with a few texts of some languages replaced: a language that
// reads right to left, or one whose ISO code has no flag, for the screens' tests.
#pragma once

#include <vector>

#include "language/Language.h"

// The rows of the compiled tables, with a few texts of some languages replaced.
struct PatchedSource {
    std::vector<std::vector<const char16_t*>> rows;
    LanguageSource source;
    PatchedSource() {
        source = Language::compiledSource();
        for (int32_t language = 0; language < kLanguageCount; ++language) {
            rows.emplace_back(source.rows[language], source.rows[language] + kTextCount);
            source.complete[language] = true;
        }
    }
    void set(int32_t language, int32_t id, const char16_t* text) { rows[size_t(language)][size_t(id)] = text; }
    const LanguageSource& get() {
        for (int32_t language = 0; language < kLanguageCount; ++language)
            source.rows[language] = rows[size_t(language)].data();
        return source;
    }
};
