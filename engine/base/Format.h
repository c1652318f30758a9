// The system's printf-style formatter for wide text: "%s" always takes a wide string and
// numbers come out exactly as the C library's printf writes them. Every log line goes
// through it, so it keeps to one pass without temporary allocations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/WString.h"

// The longest text a format may produce; a longer result becomes "<XXX>".
inline constexpr size_t kMaxFormattedUnits = 65535;

// One argument of a format call with its type erased. Integers keep their value widened
// to 64 bits (sign-extended or zero-extended by their own type); the length modifier of
// the conversion then truncates them exactly as printf would read them.
struct FormatArg {
    enum class Kind : uint8_t { Signed, Unsigned, Float, String };

    Kind kind;
    union {
        int64_t i;
        uint64_t u;
        double d;
        struct {
            const char16_t* data; // null prints as "(null)"
            size_t size;          // npos: NUL-terminated
        } s;
    };
};

namespace format_detail {
template <class T> inline constexpr bool kAlwaysFalse = false;

template <class T> inline FormatArg makeArg(const T& value) noexcept {
    using U = std::remove_cv_t<T>;
    FormatArg a{};
    if constexpr (std::is_same_v<U, WString>) {
        a.kind = FormatArg::Kind::String;
        a.s = {value.data(), value.size()};
    } else if constexpr (std::is_same_v<U, std::u16string_view>) {
        a.kind = FormatArg::Kind::String;
        a.s = {value.data(), value.size()};
    } else if constexpr (std::is_same_v<std::decay_t<U>, const char16_t*> ||
                         std::is_same_v<std::decay_t<U>, char16_t*>) {
        a.kind = FormatArg::Kind::String;
        a.s = {value, std::u16string_view::npos};
    } else if constexpr (std::is_enum_v<U>) {
        return makeArg(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_same_v<U, bool>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = value ? 1 : 0;
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = static_cast<int64_t>(value);
    } else if constexpr (std::is_integral_v<U>) {
        a.kind = FormatArg::Kind::Unsigned;
        a.u = static_cast<uint64_t>(value);
    } else if constexpr (std::is_same_v<U, float> || std::is_same_v<U, double>) {
        a.kind = FormatArg::Kind::Float;
        a.d = static_cast<double>(value);
    } else if constexpr (std::is_same_v<std::decay_t<U>, const char*> || std::is_same_v<std::decay_t<U>, char*> ||
                         std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        static_assert(kAlwaysFalse<T>, "narrow text must be converted with utf8ToWString before formatting");
    } else {
        static_assert(kAlwaysFalse<T>, "formatString takes integers, enums, float, double and wide strings only");
    }
    return a;
}
} // namespace format_detail

// Sets the target to the formatted text. The printf conventions hold: flags "- 0 + space #",
// width and precision (also "*"), length modifiers "h hh l ll I64 z", conversions
// "d i u x X o c s f F e E g G %" ("%ls" is "%s"). "%s" takes a wide string and, like the C
// library, stops at its first U+0000; so does the format. An unknown or incomplete
// conversion, a missing argument, an argument of the wrong kind for its conversion, or a
// result longer than kMaxFormattedUnits gives "<XXX>". The target may be one of the
// arguments or the format.
void formatStringV(WString& target, std::u16string_view format, std::span<const FormatArg> args);
inline void formatStringV(WString& target, const WString& format, std::span<const FormatArg> args) {
    formatStringV(target, std::u16string_view(format), args);
}
inline void formatStringV(WString& target, const char16_t* format, std::span<const FormatArg> args) {
    formatStringV(target, std::u16string_view(format), args);
}

template <class... Args> void formatStringInto(WString& target, const WString& format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{format_detail::makeArg(args)...};
    formatStringV(target, std::u16string_view(format), list);
}

template <class... Args> void formatStringInto(WString& target, const char16_t* format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{format_detail::makeArg(args)...};
    formatStringV(target, std::u16string_view(format), list);
}

template <class... Args> [[nodiscard]] WString formatString(const WString& format, const Args&... args) {
    WString result;
    formatStringInto(result, format, args...);
    return result;
}

template <class... Args> [[nodiscard]] WString formatString(const char16_t* format, const Args&... args) {
    WString result;
    formatStringInto(result, format, args...);
    return result;
}
