// A table source for tests: the compiled tables with every row made complete (a row's
// untranslated gaps take the English text, in the test only), so that any row can be
// selected and any slot edited: nulled, or given a text of the test's own.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "language/Language.h"

struct LanguageFixture {
    LanguageFixture() {
        const LanguageSource& compiled = Language::compiledSource();
        for (int32_t l = 0; l < kLanguageCount; ++l) {
            rows[l].assign(compiled.rows[l], compiled.rows[l] + kTextCount);
            for (int32_t id = 0; id < kTextCount; ++id)
                if (!rows[l][id]) rows[l][id] = compiled.rows[0][id];
        }
    }

    LanguageSource source() const {
        LanguageSource s;
        s.keys = Language::compiledSource().keys;
        for (int32_t l = 0; l < kLanguageCount; ++l) {
            s.rows[l] = rows[l].data();
            s.complete[l] = true;
        }
        return s;
    }

    // Gives a slot a text that lives as long as the fixture.
    void setText(int32_t language, int32_t id, const std::u16string& text) {
        owned.push_back(text); // a deque never moves its elements
        rows[language][id] = owned.back().c_str();
    }

    std::array<std::vector<const char16_t*>, kLanguageCount> rows;
    std::deque<std::u16string> owned;
};
