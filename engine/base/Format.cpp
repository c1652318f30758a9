// The wide-text formatter behind formatString. Integers, characters and strings are laid
// out here following printf's rules, and so are "%f" values whose rounding is certain; the
// other floating-point conversions are handed to the C library's snprintf with a rebuilt
// narrow directive so their digits match it exactly (the process never changes its locale,
// so the decimal separator stays '.').
#include "base/Format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr char16_t kFailedText[] = u"<XXX>";

// A width or precision beyond the result limit can only produce an over-long text (with
// the few exceptions handled where the precision is used); this also keeps every count
// far from int overflow.
constexpr int kTooLarge = static_cast<int>(kMaxFormattedUnits) + 1;

enum class Length : uint8_t { None, Char, Short, Long, LongLong, Int64, Size };

struct Directive {
    bool left = false;  // '-'
    bool plus = false;  // '+'
    bool space = false; // ' '
    bool alt = false;   // '#'
    bool zero = false;  // '0'
    int width = 0;
    int precision = -1; // -1: none
    Length length = Length::None;
    char16_t conversion = 0;
};

// Collects the result in a small local buffer and hands it to the string in large pieces,
// keeping the whole within the unit limit.
class Output {
public:
    explicit Output(WString& text) : text_(text) {}
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool fits(size_t count) const { return count <= kMaxFormattedUnits - text_.size() - pending_; }

    bool append(const char16_t* units, size_t count) {
        if (!fits(count)) return false;
        if (count > kBufferSize - pending_) {
            flush();
            if (count > kBufferSize) {
                text_.append(units, count);
                return true;
            }
        }
        std::copy_n(units, count, buffer_ + pending_);
        pending_ += count;
        return true;
    }

    bool fill(char16_t unit, size_t count) {
        if (!fits(count)) return false;
        while (count > 0) {
            if (pending_ == kBufferSize) flush();
            const size_t part = std::min(count, kBufferSize - pending_);
            std::fill_n(buffer_ + pending_, part, unit);
            pending_ += part;
            count -= part;
        }
        return true;
    }

    void flush() {
        text_.append(buffer_, pending_);
        pending_ = 0;
    }

private:
    static constexpr size_t kBufferSize = 256;
    WString& text_;
    size_t pending_ = 0;
    char16_t buffer_[kBufferSize];
};

bool isInteger(const FormatArg& arg) {
    return arg.kind == FormatArg::Kind::Signed || arg.kind == FormatArg::Kind::Unsigned;
}

// Reads a decimal count of the format, saturating at kTooLarge.
int readCount(const char16_t*& p, const char16_t* end) {
    int value = 0;
    while (p < end && *p >= u'0' && *p <= u'9') {
        value = value * 10 + (*p - u'0');
        if (value > kTooLarge) value = kTooLarge;
        ++p;
    }
    return value;
}

// Lays out the text of one conversion: blanks, prefix (sign or "0x"), zeros, body, blanks.
bool emitPadded(Output& out, const Directive& directive, const char16_t* prefix, size_t prefixSize, size_t zeros,
                const char16_t* body, size_t bodySize) {
    const size_t used = prefixSize + zeros + bodySize;
    const size_t pad = static_cast<size_t>(directive.width) > used ? directive.width - used : 0;
    if (!out.fits(used + pad)) return false;
    if (pad != 0 && !directive.left) out.fill(u' ', pad);
    if (prefixSize != 0) out.append(prefix, prefixSize);
    if (zeros != 0) out.fill(u'0', zeros);
    out.append(body, bodySize);
    if (pad != 0 && directive.left) out.fill(u' ', pad);
    return true;
}

// Writes the decimal digits of a non-zero value (nothing for zero) ending at `end`, two digits
// per step and in 32-bit arithmetic once the value fits: integers are most of what logs print.
char16_t* writeDecimalBackwards(char16_t* end, uint64_t value) {
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    while (value > UINT32_MAX) {
        const auto pair = static_cast<unsigned>(value % 100);
        value /= 100;
        *--end = static_cast<char16_t>(kPairs[2 * pair + 1]);
        *--end = static_cast<char16_t>(kPairs[2 * pair]);
    }
    auto small = static_cast<uint32_t>(value);
    while (small >= 100) {
        const unsigned pair = small % 100;
        small /= 100;
        *--end = static_cast<char16_t>(kPairs[2 * pair + 1]);
        *--end = static_cast<char16_t>(kPairs[2 * pair]);
    }
    if (small >= 10) {
        *--end = static_cast<char16_t>(kPairs[2 * small + 1]);
        *--end = static_cast<char16_t>(kPairs[2 * small]);
    } else if (small != 0) {
        *--end = static_cast<char16_t>(u'0' + small);
    }
    return end;
}

bool formatInteger(Output& out, const Directive& directive, const FormatArg& arg) {
    if (!isInteger(arg)) return false;
    if (directive.precision >= kTooLarge) return false;
    const char16_t c = directive.conversion;
    const bool isSigned = c == u'd' || c == u'i';

    // The length modifier decides how many bits printf reads; the argument is cut to that.
    uint64_t magnitude;
    bool negative = false;
    if (isSigned) {
        int64_t v;
        switch (directive.length) {
        case Length::Char:
            v = static_cast<int8_t>(arg.u);
            break;
        case Length::Short:
            v = static_cast<int16_t>(arg.u);
            break;
        case Length::None:
            v = static_cast<int32_t>(arg.u);
            break;
        default:
            v = static_cast<int64_t>(arg.u);
            break;
        }
        negative = v < 0;
        magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    } else {
        switch (directive.length) {
        case Length::Char:
            magnitude = static_cast<uint8_t>(arg.u);
            break;
        case Length::Short:
            magnitude = static_cast<uint16_t>(arg.u);
            break;
        case Length::None:
            magnitude = static_cast<uint32_t>(arg.u);
            break;
        default:
            magnitude = arg.u;
            break;
        }
    }

    char16_t digits[24];
    char16_t* const digitsEnd = digits + 24;
    char16_t* first = digitsEnd;
    if (c == u'x' || c == u'X') {
        const char* hex = c == u'x' ? "0123456789abcdef" : "0123456789ABCDEF";
        for (uint64_t v = magnitude; v != 0; v >>= 4) *--first = static_cast<char16_t>(hex[v & 15]);
    } else if (c == u'o') {
        for (uint64_t v = magnitude; v != 0; v >>= 3) *--first = static_cast<char16_t>(u'0' + (v & 7));
    } else {
        first = writeDecimalBackwards(first, magnitude);
    }
    // A zero shows as "0" except when an explicit precision of 0 asks for no digits.
    if (magnitude == 0 && directive.precision != 0) *--first = u'0';
    const size_t digitCount = static_cast<size_t>(digitsEnd - first);

    char16_t prefix[2];
    size_t prefixSize = 0;
    if (isSigned) {
        if (negative)
            prefix[prefixSize++] = u'-';
        else if (directive.plus)
            prefix[prefixSize++] = u'+';
        else if (directive.space)
            prefix[prefixSize++] = u' ';
    } else if (directive.alt && magnitude != 0 && (c == u'x' || c == u'X')) {
        prefix[prefixSize++] = u'0';
        prefix[prefixSize++] = c;
    }

    size_t zeros = directive.precision > static_cast<int>(digitCount) ? directive.precision - digitCount : 0;
    // '#' with 'o' makes the first digit a zero.
    if (c == u'o' && directive.alt && zeros == 0 && (digitCount == 0 || *first != u'0')) zeros = 1;
    // '0' pads with zeros between prefix and digits, unless a precision or '-' is given.
    const size_t used = prefixSize + zeros + digitCount;
    if (directive.zero && !directive.left && directive.precision < 0 && static_cast<size_t>(directive.width) > used)
        zeros += directive.width - used;
    return emitPadded(out, directive, prefix, prefixSize, zeros, first, digitCount);
}

char* writeDecimal(char* p, int value) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) *p++ = digits[--count];
    return p;
}

// "%f" with at most nine digits after the point, laid out here when the value's rounding is
// certain: log lines print times and sizes so, and the C library takes longer for them than
// for the rest of the line. The value is scaled by a power of ten (exact up to 10^22) in one
// rounded product, whose error stays below |scaled| * 2^-53; unless that error could carry the
// scaled value across a half, the nearest integer is the one printf's exact decimal expansion
// rounds to. Ties, values too near one, large values and the "#" flag go to the C library.
// False when it leaves the value to the C library (nothing is written then).
bool formatFixedQuickly(Output& out, const Directive& directive, double value, bool& ok) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const int precision = directive.precision < 0 ? 6 : directive.precision;
    if (precision > 9 || directive.alt || !std::isfinite(value)) return false;
    const double magnitude = std::fabs(value);
    // Below 2^50 the scaled value keeps at least two bits below the point.
    const double scaled = magnitude * kPowers[precision];
    if (!(scaled < 0x1p50)) return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole; // exact: both lie within one binade's steps
    if (std::fabs(fraction - 0.5) <= scaled * 0x1p-51 + 0x1p-60) return false;
    const uint64_t units = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    const auto power = static_cast<uint64_t>(kPowers[precision]);
    const uint64_t integral = units / power;
    uint64_t decimals = units % power;

    char16_t digits[32];
    char16_t* const digitsEnd = digits + 32;
    char16_t* first = digitsEnd;
    for (int i = 0; i < precision; ++i) {
        *--first = static_cast<char16_t>(u'0' + decimals % 10);
        decimals /= 10;
    }
    if (precision > 0) *--first = u'.';
    char16_t* const beforePoint = first;
    first = writeDecimalBackwards(first, integral);
    if (first == beforePoint) *--first = u'0';

    char16_t sign[1];
    size_t signSize = 0;
    if (std::signbit(value))
        sign[signSize++] = u'-';
    else if (directive.plus)
        sign[signSize++] = u'+';
    else if (directive.space)
        sign[signSize++] = u' ';
    const size_t bodySize = static_cast<size_t>(digitsEnd - first);
    const size_t used = signSize + bodySize;
    // '0' pads with zeros between the sign and the digits, unless '-' is given.
    const size_t zeros = directive.zero && !directive.left && static_cast<size_t>(directive.width) > used
                             ? directive.width - used
                             : 0;
    ok = emitPadded(out, directive, sign, signSize, zeros, first, bodySize);
    return true;
}

bool formatFloat(Output& out, const Directive& directive, const FormatArg& arg) {
    if (arg.kind != FormatArg::Kind::Float) return false;
    if (directive.conversion == u'f' || directive.conversion == u'F') {
        bool ok = false;
        if (formatFixedQuickly(out, directive, arg.d, ok)) return ok;
    }
    int precision = directive.precision;
    if (precision >= kTooLarge) {
        const char16_t c = directive.conversion;
        if (!std::isfinite(arg.d)) {
            precision = 0; // not used for "inf" and "nan"
        } else if ((c == u'g' || c == u'G') && !directive.alt) {
            // %g drops trailing zeros, and no double has more than 767 significant digits
            // (nor more than 1074 after the point), so any larger precision prints the same.
            precision = 1100;
        } else {
            return false; // that many digits cannot fit
        }
    }

    char narrowFormat[32];
    char* p = narrowFormat;
    *p++ = '%';
    if (directive.left) *p++ = '-';
    if (directive.plus) *p++ = '+';
    if (directive.space) *p++ = ' ';
    if (directive.alt) *p++ = '#';
    if (directive.zero) *p++ = '0';
    if (directive.width > 0) p = writeDecimal(p, directive.width);
    if (precision >= 0) {
        *p++ = '.';
        p = writeDecimal(p, precision);
    }
    *p++ = static_cast<char>(directive.conversion);
    *p = 0;

    char stackBuffer[512];
    char* text = stackBuffer;
    std::string heapBuffer;
    int size = std::snprintf(stackBuffer, sizeof stackBuffer, narrowFormat, arg.d);
    if (size < 0) return false;
    if (static_cast<size_t>(size) >= sizeof stackBuffer) {
        if (!out.fits(static_cast<size_t>(size))) return false;
        heapBuffer.resize(static_cast<size_t>(size) + 1);
        std::snprintf(heapBuffer.data(), heapBuffer.size(), narrowFormat, arg.d);
        text = heapBuffer.data();
    }
    char16_t wide[512];
    for (int start = 0; start < size; start += 512) {
        const int count = size - start < 512 ? size - start : 512;
        for (int i = 0; i < count; ++i) wide[i] = static_cast<unsigned char>(text[start + i]);
        if (!out.append(wide, static_cast<size_t>(count))) return false;
    }
    return true;
}

bool formatChar(Output& out, const Directive& directive, const FormatArg& arg) {
    if (!isInteger(arg)) return false;
    if (directive.length != Length::None && directive.length != Length::Long) return false;
    const char16_t unit = static_cast<char16_t>(arg.u);
    return emitPadded(out, directive, nullptr, 0, 0, &unit, 1);
}

bool formatText(Output& out, const Directive& directive, const FormatArg& arg) {
    if (arg.kind != FormatArg::Kind::String) return false;
    if (directive.length != Length::None && directive.length != Length::Long) return false;
    std::u16string_view text;
    if (arg.s.data == nullptr) {
        // The C library prints a null string as "(null)", or nothing when the precision
        // cannot hold that word.
        text = directive.precision >= 0 && directive.precision < 6 ? u"" : u"(null)";
    } else if (arg.s.size == std::u16string_view::npos) {
        // With a precision, like printf, no more than that many units are read.
        if (directive.precision < 0) {
            text = std::u16string_view(arg.s.data);
        } else {
            size_t length = 0;
            while (length < static_cast<size_t>(directive.precision) && arg.s.data[length] != u'\0') ++length;
            text = std::u16string_view(arg.s.data, length);
        }
    } else {
        text = std::u16string_view(arg.s.data, arg.s.size);
        const size_t nul = text.find(u'\0');
        if (nul != std::u16string_view::npos) text = text.substr(0, nul);
    }
    if (directive.precision >= 0 && text.size() > static_cast<size_t>(directive.precision))
        text = text.substr(0, directive.precision);
    return emitPadded(out, directive, nullptr, 0, 0, text.data(), text.size());
}

// Reads the int that a '*' stands for.
bool takeStarValue(std::span<const FormatArg> args, size_t& next, int64_t& value) {
    if (next >= args.size() || !isInteger(args[next])) return false;
    value = static_cast<int32_t>(args[next++].u);
    return true;
}

// Reads one directive after its '%': flags, width, precision (either from a '*' argument),
// length and conversion; false for a directive the formatter does not take.
bool readDirective(const char16_t*& p, const char16_t* end, std::span<const FormatArg> args, size_t& nextArg,
                   Directive& directive) {
    for (; p < end; ++p) {
        if (*p == u'-')
            directive.left = true;
        else if (*p == u'+')
            directive.plus = true;
        else if (*p == u' ')
            directive.space = true;
        else if (*p == u'#')
            directive.alt = true;
        else if (*p == u'0')
            directive.zero = true;
        else
            break;
    }
    if (p < end && *p == u'*') {
        ++p;
        int64_t w;
        if (!takeStarValue(args, nextArg, w)) return false;
        if (w < 0) {
            directive.left = true;
            w = -w;
        }
        directive.width = w > kTooLarge ? kTooLarge : static_cast<int>(w);
    } else {
        directive.width = readCount(p, end);
    }
    if (directive.width >= kTooLarge) return false;
    if (p < end && *p == u'.') {
        ++p;
        if (p < end && *p == u'*') {
            ++p;
            int64_t prec;
            if (!takeStarValue(args, nextArg, prec)) return false;
            directive.precision = prec < 0 ? -1 : (prec > kTooLarge ? kTooLarge : static_cast<int>(prec));
        } else {
            directive.precision = readCount(p, end);
        }
    }
    if (p < end) {
        switch (*p) {
        case u'h':
            ++p;
            directive.length = Length::Short;
            if (p < end && *p == u'h') {
                ++p;
                directive.length = Length::Char;
            }
            break;
        case u'l':
            ++p;
            directive.length = Length::Long;
            if (p < end && *p == u'l') {
                ++p;
                directive.length = Length::LongLong;
            }
            break;
        case u'z':
            ++p;
            directive.length = Length::Size;
            break;
        case u'I':
            if (end - p < 3 || p[1] != u'6' || p[2] != u'4') return false;
            p += 3;
            directive.length = Length::Int64;
            break;
        default:
            break;
        }
    }
    if (p == end) return false;
    directive.conversion = *p++;
    return true;
}

bool formatInto(Output& out, std::u16string_view format, std::span<const FormatArg> args);

bool formatAll(WString& result, std::u16string_view format, std::span<const FormatArg> args) {
    Output out(result);
    if (!formatInto(out, format, args)) return false;
    out.flush();
    return true;
}

bool formatInto(Output& out, std::u16string_view format, std::span<const FormatArg> args) {
    const char16_t* p = format.data();
    const char16_t* const end = p + format.size();
    size_t nextArg = 0;
    while (p < end) {
        const char16_t* literal = p;
        while (p < end && *p != u'%' && *p != u'\0') ++p;
        if (p != literal && !out.append(literal, static_cast<size_t>(p - literal))) return false;
        if (p == end || *p == u'\0') break;
        ++p; // '%'

        Directive directive;
        if (!readDirective(p, end, args, nextArg, directive)) return false;

        bool ok;
        switch (directive.conversion) {
        case u'%':
            if (!out.append(u"%", 1)) return false;
            continue;
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
            if (nextArg >= args.size()) return false;
            ok = formatInteger(out, directive, args[nextArg++]);
            break;
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
            if (nextArg >= args.size()) return false;
            if (directive.length != Length::None && directive.length != Length::Long) return false;
            ok = formatFloat(out, directive, args[nextArg++]);
            break;
        case u'c':
            if (nextArg >= args.size()) return false;
            ok = formatChar(out, directive, args[nextArg++]);
            break;
        case u's':
            if (nextArg >= args.size()) return false;
            ok = formatText(out, directive, args[nextArg++]);
            break;
        default:
            return false;
        }
        if (!ok) return false;
    }
    return true;
}

// True when the format or a string argument lies inside the target's own text, which is
// overwritten while formatting.
bool readsFromTarget(const WString& target, std::u16string_view format, std::span<const FormatArg> args) {
    const std::less_equal<const char16_t*> le;
    const char16_t* first = target.data();
    const char16_t* last = first + target.size();
    auto inside = [&](const char16_t* q) { return le(first, q) && le(q, last); };
    if (inside(format.data())) return true;
    for (const FormatArg& arg : args)
        if (arg.kind == FormatArg::Kind::String && arg.s.data != nullptr && inside(arg.s.data)) return true;
    return false;
}

size_t estimateSize(std::u16string_view format, std::span<const FormatArg> args) {
    size_t size = format.size();
    for (const FormatArg& arg : args) {
        if (arg.kind == FormatArg::Kind::String && arg.s.size != std::u16string_view::npos)
            size += arg.s.size;
        else
            size += 16;
    }
    return size < kMaxFormattedUnits ? size : kMaxFormattedUnits;
}

} // namespace

void formatStringV(WString& target, std::u16string_view format, std::span<const FormatArg> args) {
    bool ok;
    if (readsFromTarget(target, format, args)) {
        WString result;
        result.reserve(estimateSize(format, args));
        ok = formatAll(result, format, args);
        if (ok) target.swap(result);
    } else {
        target.clear();
        const size_t estimate = estimateSize(format, args);
        if (target.capacity() < estimate) target.reserve(estimate);
        ok = formatAll(target, format, args);
    }
    if (!ok) target.assign(kFailedText);
}
