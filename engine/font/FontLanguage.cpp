// The published language values of the fonts.
#include "font/FontLanguage.h"

namespace {
const FontLanguage* published = nullptr;
} // namespace

const FontLanguage& FontLanguage::current() {
    static const FontLanguage defaults;
    return published ? *published : defaults;
}

void FontLanguage::publish(const FontLanguage* language) { published = language; }
