// What the fonts and the text layout need of the current language: the code page its glyph
// pages are ordered by, whether accented letters are assembled from a letter and an accent,
// and the reading direction. The language store publishes the selected language's values
// here; until a language is selected (and in tests) the defaults hold: code page "1252", no
// composites, left to right.
#pragma once

#include "base/WString.h"

struct FontLanguage {
    WString codePage = u"1252";     // the language's LANGUAGECODEPAGE text
    WString compositeChars = u"No"; // the language's LANGUAGECOMPOSITECHARS text
    bool bRightToLeft = false;

    // The published values, or the defaults when none are published. Never null.
    static const FontLanguage& current();
    // Publishes values (null: back to the defaults); the caller keeps them alive meanwhile.
    static void publish(const FontLanguage* language);
};
