// Number texts of the property descriptors.
#include "property/PropertyText.h"

#include <cmath>
#include <limits>

#include "base/Format.h"
#include "base/Text.h"

namespace {

bool isSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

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

namespace {

// The text between the white space around it; empty when there is nothing else.
struct Trimmed {
    size_t first, last; // [first, last)
};
Trimmed trimmedSpan(const WString& text) {
    size_t first = skipSpace(text);
    size_t last = text.size();
    while (last > first && isSpace(text[last - 1])) --last;
    return {first, last};
}

// The end of a run of decimal digits from i.
size_t digitsFrom(const WString& text, size_t i, size_t last) {
    while (i < last && isDecimalDigit(text[i])) ++i;
    return i;
}

} // namespace

bool scanInt(const WString& text, int32_t& value) {
    const auto [first, last] = trimmedSpan(text);
    const size_t digits = skipSign(text, first);
    if (digits >= last || digitsFrom(text, digits, last) != last) return false;
    // The magnitude, held once it passes the largest one a member takes (2^31, the negative end).
    constexpr int64_t kBeyond = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (size_t i = digits; i < last && magnitude <= kBeyond; ++i) magnitude = magnitude * 10 + (text[i] - u'0');
    const bool negative = text[first] == u'-';
    if (magnitude > (negative ? kBeyond : kBeyond - 1)) return false;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool scanHex(const WString& text, uint32_t& value) {
    auto [i, last] = trimmedSpan(text);
    if (i + 2 < last && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) i += 2;
    if (i >= last) return false;
    uint64_t v = 0;
    for (; i < last; ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0) return false;
        v = (v << 4) | static_cast<uint64_t>(digit);
        if (v > UINT32_MAX) return false;
    }
    value = static_cast<uint32_t>(v);
    return true;
}

bool scanDouble(const WString& text, double& value) {
    const auto [first, last] = trimmedSpan(text);
    // Only decimal texts count: "inf", "nan" and hexadecimal are never a meaningful property value.
    size_t i = skipSign(text, first);
    const size_t whole = digitsFrom(text, i, last);
    size_t end = whole;
    size_t fraction = 0;
    if (end < last && text[end] == u'.') {
        end = digitsFrom(text, end + 1, last);
        fraction = end - whole - 1;
    }
    if (whole == i && fraction == 0) return false; // no digit at all ("", "-", ".")
    if (end < last && (text[end] == u'e' || text[end] == u'E')) {
        const size_t exponent = skipSign(text, end + 1);
        end = digitsFrom(text, exponent, last);
        if (end == exponent) return false; // "1e", "1e+"
    }
    if (end != last) return false;
    const double read = parseDouble(text.substr(first, last - first));
    if (!std::isfinite(read)) return false;
    value = read;
    return true;
}

bool scanFloatRange(const WString& text, double& value) {
    double read = 0.0;
    if (!scanDouble(text, read) || !(std::fabs(read) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    value = read;
    return true;
}
