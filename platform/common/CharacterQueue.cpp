// The typed-character queue: a fixed ring, so a flood of text never grows memory.
#include "plat/detail/CharacterQueue.h"

#include <cstdint>

#include "plat/KeyCodes.h"

namespace plat::detail {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point starting at text[i] and advances i; never reads past the end.
// Overlong forms, surrogates and values above U+10FFFF are malformed; a malformed
// sequence consumes only its first byte.
char32_t decodeOne(std::string_view text, size_t& i) {
    const auto lead = static_cast<uint8_t>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (text.size() - i <= static_cast<size_t>(extra)) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return value;
}

} // namespace

void CharacterQueue::pushUnit(char16_t unit) {
    if (count_ == kCapacity) return;
    units_[(head_ + count_) % kCapacity] = unit;
    ++count_;
}

void CharacterQueue::pushUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = decodeOne(text, i);
        if (c >= 0x10000) {
            // Both halves or neither: a lone high surrogate would corrupt the text field.
            if (kCapacity - count_ < 2) return;
            pushUnit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            pushUnit(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            pushUnit(static_cast<char16_t>(c));
        }
    }
}

void CharacterQueue::pushKeyPress(int dik) {
    switch (dik) {
    case DIK_BACK:
        pushUnit(8);
        break;
    case DIK_TAB:
        pushUnit(9);
        break;
    case DIK_RETURN:
    case DIK_NUMPADENTER:
        pushUnit(13);
        break;
    case DIK_ESCAPE:
        pushUnit(27);
        break;
    default:
        break;
    }
}

char16_t CharacterQueue::take() {
    if (count_ == 0) return 0;
    const char16_t unit = units_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return unit;
}

} // namespace plat::detail
