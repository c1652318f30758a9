// Conversions between the system's wide strings and UTF-8, number reading and the small
// string utilities declared in Text.h.
#include "base/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr char16_t kReplacementUnit = 0xFFFD;

// What a lead byte promises: how many continuation bytes follow and the range the first of
// them must lie in (narrowed to exclude overlong forms, and surrogates or code points
// beyond U+10FFFF where standard UTF-8 forbids them). extra == 0: the byte starts nothing.
struct LeadByte {
    int extra;
    unsigned char low;
    unsigned char high;
};

LeadByte classifyLead(unsigned char b, bool standard) {
    if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
    if (b == 0xE0) return {2, 0xA0, 0xBF};
    if (b == 0xED && standard) return {2, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
    if (b == 0xF0) return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
    if (b == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

// Decodes byte by byte without reading past the input. A byte that starts no sequence, or a
// sequence that breaks off (a wrong next byte or the end of the input), gives one U+FFFD
// for the lead byte together with the continuation bytes that did fit; decoding goes on
// at the byte that broke it. `standard`: the operating system's UTF-8, in which 4-byte
// sequences become surrogate pairs and encoded surrogates are malformed. Otherwise the
// system's own per-unit form, whose 3-byte sequences may carry single surrogate units and
// which has no 4-byte sequences: one of those is a character the system never writes
// and becomes a single U+FFFD.
WString decodeUtf8(const std::string& bytes, bool standard) {
    WString text;
    text.reserve(bytes.size());
    const size_t size = bytes.size();
    size_t i = 0;
    while (i < size) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text.push_back(b);
            ++i;
            continue;
        }
        const LeadByte lead = classifyLead(b, standard);
        if (lead.extra == 0) {
            text.push_back(kReplacementUnit);
            ++i;
            continue;
        }
        uint32_t codePoint = b & (0x3Fu >> lead.extra);
        size_t j = i + 1;
        int taken = 0;
        for (; taken < lead.extra && j < size; ++taken, ++j) {
            const auto c = static_cast<unsigned char>(bytes[j]);
            const unsigned char low = taken == 0 ? lead.low : 0x80;
            const unsigned char high = taken == 0 ? lead.high : 0xBF;
            if (c < low || c > high) break;
            codePoint = (codePoint << 6) | (c & 0x3Fu);
        }
        i = j;
        if (taken < lead.extra || (codePoint > 0xFFFF && !standard)) {
            text.push_back(kReplacementUnit);
        } else if (codePoint > 0xFFFF) {
            codePoint -= 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        } else {
            text.push_back(static_cast<char16_t>(codePoint));
        }
    }
    return text;
}

void appendUtf8(std::string& bytes, uint32_t codePoint) {
    if (codePoint < 0x80) {
        bytes.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool isTrimmed(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// White space as the scan functions skip it in the "C" locale.
bool isScanSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool isHexDigit(char16_t c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; }

// True when the next units spell `word` (lower case), ignoring case.
bool matchesWord(const char16_t* p, const char16_t* end, const char* word) {
    for (; *word; ++word, ++p)
        if (p == end || lower(*p) != *word) return false;
    return true;
}

// The characters "%lf" takes into its buffer, which is then read with the C library's
// string-to-double conversion: a sign, "nan", "inf" or "infinity", otherwise digits with
// one '.', an exponent letter once a digit was seen, and a sign right after that letter
// ("0x" switches to hexadecimal digits and 'p'). Returns the end of the taken characters,
// or null when the scan fails.
const char16_t* scanFloatCharacters(const char16_t* p, const char16_t* end, bool& hex) {
    const char16_t* const start = p;
    hex = false;
    int signs = 0;
    if (p < end && (*p == u'-' || *p == u'+')) {
        ++p;
        signs = 1;
        if (p == end) return nullptr;
    }
    if (p == end) return nullptr;
    if (lower(*p) == u'n') return matchesWord(p, end, "nan") ? p + 3 : nullptr;
    if (lower(*p) == u'i') {
        if (!matchesWord(p, end, "inf")) return nullptr;
        p += 3;
        if (p < end && lower(*p) == u'i') return matchesWord(p, end, "inity") ? p + 5 : nullptr;
        return p;
    }
    bool gotDigit = false;
    bool gotDot = false;
    bool gotExponent = false;
    char16_t exponentLetter = u'e';
    if (*p == u'0') {
        ++p;
        if (p < end && lower(*p) == u'x') {
            ++p;
            hex = true;
            exponentLetter = u'p';
        } else {
            gotDigit = true;
        }
    }
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (isDigit(c) || (!gotExponent && hex && isHexDigit(c))) {
            gotDigit = true;
        } else if (gotExponent && lower(p[-1]) == exponentLetter && (c == u'-' || c == u'+')) {
        } else if (gotDigit && !gotExponent && lower(c) == exponentLetter) {
            gotExponent = gotDot = true;
        } else if (!gotDot && c == u'.') {
            gotDot = true;
        } else {
            break;
        }
    }
    const auto taken = p - start;
    if (taken == signs || (hex && taken == 2 + signs)) return nullptr;
    return p;
}

// Whether a number that from_chars found out of range lies above the double range (rather
// than below it): its decimal (or binary) exponent, estimated from the position of the
// first significant digit and the written exponent, is positive.
bool isOverflow(const char* p, const char* end, bool hex) {
    long long position = 0;
    bool significant = false;
    bool afterDot = false;
    for (; p < end; ++p) {
        if (*p == '.') {
            afterDot = true;
        } else if (std::isxdigit(static_cast<unsigned char>(*p)) && !(!hex && (*p == 'e' || *p == 'E'))) {
            if (*p != '0') significant = true;
            if (!afterDot && significant) position += hex ? 4 : 1;
            if (afterDot && !significant) position -= hex ? 4 : 1;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E' || *p == 'p' || *p == 'P')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    return position + exponent > 0;
}

} // namespace

void replaceAll(WString& text, const WString& find, const WString& replacement) {
    if (find.empty()) return;
    size_t position = 0;
    while ((position = text.find(find, position)) != WString::npos) {
        text.replace(position, find.size(), replacement);
        position += replacement.size();
    }
}

bool isControlCharacter(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isFormatCharacter(char16_t c) {
    return c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

int hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

WString shellQuoted(const WString& word) {
    const auto plain = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               WString(u"_-./,:+@").find(c) != WString::npos;
    };
    if (!word.empty() && std::all_of(word.begin(), word.end(), plain)) return word;
    // Inside single quotes nothing is special but the quote itself, which ends them: it is
    // written as a quoted quote between two quoted runs.
    WString quoted = u"'";
    for (char16_t c : word) quoted += c == u'\'' ? WString(u"'\\''") : WString(1, c);
    return quoted + u"'";
}

WString escapeControlCharacters(const WString& text) {
    static const char16_t kHex[] = u"0123456789ABCDEF";
    WString escaped;
    escaped.reserve(text.size());
    for (const char16_t c : text) {
        if (c == u'\\') {
            escaped += u"\\\\";
        } else if (isControlCharacter(c)) {
            escaped += u"\\x";
            escaped += kHex[(c >> 4) & 15];
            escaped += kHex[c & 15];
        } else if (isFormatCharacter(c)) {
            escaped += u"\\u";
            for (int shift = 12; shift >= 0; shift -= 4) escaped += kHex[(c >> shift) & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void toUpperCase(WString& text) {
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c -= 32;
}

void trimWhitespace(WString& text) {
    size_t last = text.size();
    while (last > 0 && isTrimmed(text[last - 1])) --last;
    size_t first = 0;
    while (first < last && isTrimmed(text[first])) ++first;
    text.erase(last);
    text.erase(0, first);
}

WString fileNameOfPath(const WString& path) {
    const size_t separator = path.find_last_of(u"\\/");
    return separator == WString::npos ? path : path.substr(separator + 1);
}

std::vector<WString> splitLines(const WString& text) {
    std::vector<WString> lines;
    size_t start = 0;
    size_t lineFeed;
    while ((lineFeed = text.find(u'\n', start)) != WString::npos) {
        size_t end = lineFeed;
        if (end > start && text[end - 1] == u'\r') --end;
        lines.emplace_back(text, start, end - start);
        start = lineFeed + 1;
    }
    if (start < text.size()) lines.emplace_back(text, start, WString::npos);
    return lines;
}

double parseDouble(const WString& text) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p < end && isScanSpace(*p)) ++p;
    bool hex;
    const char16_t* const stop = scanFloatCharacters(p, end, hex);
    if (stop == nullptr) return 0.0;

    // Every taken character is ASCII, so the narrow copy is exact.
    std::string narrow(p, stop);
    const char* first = narrow.data();
    const char* const last = first + narrow.size();
    bool negative = false;
    if (*first == '-' || *first == '+') negative = *first++ == '-';
    const double sign = negative ? -1.0 : 1.0;
    if (lower(static_cast<char16_t>(*first)) == u'n')
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    if (lower(static_cast<char16_t>(*first)) == u'i') return sign * std::numeric_limits<double>::infinity();

    // The conversion takes the longest prefix that forms a number; "0x" without hex
    // digits after it is read as the "0" alone.
    double value = 0.0;
    if (hex) first += 2;
    const std::from_chars_result r =
        std::from_chars(first, last, value, hex ? std::chars_format::hex : std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return hex ? sign * 0.0 : 0.0;
    if (r.ec == std::errc::result_out_of_range)
        value = isOverflow(first, r.ptr, hex) ? std::numeric_limits<double>::infinity() : 0.0;
    return sign * value;
}

// Like "%d" of the scan functions: the digits are read as a 64-bit long, saturating at its
// limits as strtol does, and the result is cut to its low 32 bits.
int32_t parseInt(const WString& text) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p < end && isScanSpace(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == u'-' || *p == u'+')) negative = *p++ == u'-';
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t magnitude = 0;
    for (; p < end && isDigit(*p); ++p) {
        const uint64_t digit = *p - u'0';
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    const uint64_t bits = negative ? 0 - magnitude : magnitude;
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

WString utf8ToWString(const std::string& bytes) { return decodeUtf8(bytes, false); }

std::string wstringToUtf8(const WString& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) appendUtf8(bytes, unit);
    return bytes;
}

std::string wstringToFileName(const WString& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0xD800 || unit > 0xDFFF) {
            appendUtf8(bytes, unit);
        } else if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            appendUtf8(bytes, 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else {
            appendUtf8(bytes, kReplacementUnit);
        }
    }
    return bytes;
}

WString fileNameToWString(const std::string& bytes) { return decodeUtf8(bytes, true); }

WString copyUpToNul(const WString& text) {
    const size_t nul = text.find(u'\0');
    return nul == WString::npos ? text : text.substr(0, nul);
}

void storeUtf8Field(uint8_t* field, size_t fieldSize, const WString& text) {
    if (fieldSize == 0) return;
    // Each unit takes at least one byte, so only the first fieldSize - 1 units can fit.
    WString kept = text.substr(0, std::min(text.size(), fieldSize - 1));
    std::string bytes = wstringToUtf8(kept);
    while (bytes.size() >= fieldSize) {
        kept.pop_back();
        bytes = wstringToUtf8(kept);
    }
    // A cut between the two halves of a surrogate pair takes the first half too.
    const auto isHigh = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    if (!kept.empty() && kept.size() < text.size() && isHigh(kept.back()) && isLow(text[kept.size()])) {
        kept.pop_back();
        bytes = wstringToUtf8(kept);
    }
    std::memset(field, 0, fieldSize);
    std::memcpy(field, bytes.data(), bytes.size());
}

WString readUtf8Field(const uint8_t* field, size_t fieldSize) {
    const void* nul = std::memchr(field, 0, fieldSize);
    const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - field) : fieldSize;
    return utf8ToWString(std::string(reinterpret_cast<const char*>(field), length));
}
