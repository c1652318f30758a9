// Splitting, parsing and sanitising colour markup.
#include "base/TextMarkup.h"

#include "base/Text.h"

namespace {

constexpr size_t kCodeLength = 8;

bool isShownInText(char16_t c) { return !isControlCharacter(c) && !isFormatCharacter(c); }

// The blanks a name may hold that show nothing on their own.
bool isBlankInName(char16_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

} // namespace

std::vector<TextMarkup::Item> TextMarkup::split(const WString& text) {
    std::vector<Item> items;
    size_t start = 0;
    for (;;) {
        const size_t marker = text.find(kMarker, start);
        if (marker == WString::npos) {
            items.push_back(Item{false, text.substr(start)});
            return items;
        }
        items.push_back(Item{false, text.substr(start, marker - start)});
        const size_t codeStart = marker + 1;
        const size_t codeLength = std::min(kCodeLength, text.size() - codeStart);
        items.push_back(Item{true, text.substr(codeStart, codeLength)});
        start = codeStart + codeLength;
    }
}

bool TextMarkup::parseCode(const WString& code, uint32_t& colour) {
    if (code.size() != kCodeLength || code.front() != u'{' || code.back() != u'}') return false;
    uint32_t value = 0;
    for (size_t i = 1; i + 1 < kCodeLength; ++i) {
        const int digit = hexDigitValue(code[i]);
        if (digit < 0) return false;
        value = value << 4 | uint32_t(digit);
    }
    colour = value == kOwnerColour ? kOwnerColour : 0xFF000000u | value;
    return true;
}

namespace {

// A surrogate stands for a character only as the high half before the low half; one alone
// (a peer's text may hold any 16-bit unit) is no character and becomes U+FFFD, as malformed
// UTF-8 does.
WString withLoneSurrogatesReplaced(WString text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) text[i] = 0xFFFD;
    }
    return text;
}

} // namespace

WString TextMarkup::sanitize(const WString& received) {
    // Halves are judged where they were received: two lone halves that a dropped character
    // stood between never become a pair.
    const WString text = withLoneSurrogatesReplaced(received);
    WString clean;
    clean.reserve(text.size());
    for (const Item& item : split(text)) {
        if (item.bCode) {
            // A well-formed code goes with its marker; of a malformed one only the marker
            // goes, and its characters stay as plain text.
            uint32_t colour = 0;
            if (parseCode(item.text, colour)) continue;
            for (char16_t c : item.text)
                if (isShownInText(c)) clean.push_back(c);
            continue;
        }
        for (char16_t c : item.text)
            if (isShownInText(c)) clean.push_back(c);
    }
    return clean;
}

WString TextMarkup::sanitizeName(const WString& name) {
    if (name.empty()) return name;
    WString clean = sanitize(name);
    for (char16_t c : clean)
        if (!isBlankInName(c)) return clean;
    return kAnonymous;
}
