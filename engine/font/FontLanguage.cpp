// The publishedLanguage language values of the fonts.
#include "font/FontLanguage.h"

namespace {
const FontLanguage* publishedLanguage = nullptr;
} // namespace

const FontLanguage& FontLanguage::current() {
    static const FontLanguage defaults;
    return publishedLanguage ? *publishedLanguage : defaults;
}

void FontLanguage::publish(const FontLanguage* language) { publishedLanguage = language; }
