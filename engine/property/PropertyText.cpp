// Number texts of the property descriptors.
#include "property/PropertyText.h"

#include <cmath>
#include <limits>

#include "base/Format.h"
#include "base/Text.h"

namespace {

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

size_t skipSpace(const WString& text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    return i;
}

size_t skipSign(const WString& text, size_t i) {
    return (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ? i + 1 : i;
}

} // namespace

WString formatTrimmedFloat(double value) {
    WString text = formatString(u"%.9lf", value);
    if (text.find(u'.') == WString::npos) return text;
    while (!text.empty() && text.back() == u'0') text.pop_back();
    if (!text.empty() && text.back() == u'.') text.push_back(u'0');
    return text;
}

bool scanInt(const WString& text, int32_t& value) {
    const size_t start = skipSpace(text);
    size_t i = skipSign(text, start);
    if (i >= text.size() || !isDecimalDigit(text[i])) return false;
    // The magnitude, held once it passes the largest one a member takes (2^31, the negative end).
    constexpr int64_t kBeyond = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (; i < text.size() && isDecimalDigit(text[i]) && magnitude <= kBeyond; ++i)
        magnitude = magnitude * 10 + (text[i] - u'0');
    const bool negative = text[start] == u'-';
    if (magnitude > (negative ? kBeyond : kBeyond - 1)) return false;
    value = parseInt(text);
    return true;
}

bool scanHex(const WString& text, uint32_t& value) {
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // "0x" belongs to the number only when a hex digit follows; "0xg" reads as 0.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        hexDigitValue(text[i + 2]) >= 0)
        i += 2;
    if (i >= text.size() || hexDigitValue(text[i]) < 0) return false;
    // Saturates like the C library's strtoul on a 64-bit long, then keeps 32 bits as scanf does.
    uint64_t v = 0;
    bool overflow = false;
    for (; i < text.size() && hexDigitValue(text[i]) >= 0; ++i) {
        if (v > (UINT64_MAX >> 4)) overflow = true;
        v = (v << 4) | static_cast<uint64_t>(hexDigitValue(text[i]));
    }
    if (overflow) v = UINT64_MAX;
    if (negative) v = 0 - v;
    value = static_cast<uint32_t>(v);
    return true;
}

bool scanDouble(const WString& text, double& value) {
    size_t i = skipSign(text, skipSpace(text));
    // Only decimal texts count: "inf" and "nan" are never a meaningful property value.
    const bool number =
        (i < text.size() && isDecimalDigit(text[i])) || (i + 1 < text.size() && text[i] == u'.' && isDecimalDigit(text[i + 1]));
    if (!number) return false;
    value = parseDouble(text);
    return true;
}

bool scanFloatRange(const WString& text, double& value) {
    double read = 0.0;
    if (!scanDouble(text, read) || !(std::fabs(read) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    value = read;
    return true;
}
