// Digit grouping by a language's thousands separator (see the header).
#include "language/FormatThousands.h"

#include "base/Format.h"

WString formatThousands(int64_t value, const WString& separator) {
    const WString digits = formatString(u"%lld", static_cast<long long>(value));
    const size_t first = (!digits.empty() && digits[0] == u'-') ? 1 : 0;
    WString out = digits.substr(0, first);
    const size_t count = digits.size() - first;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) out += separator;
        out += digits[first + i];
    }
    return out;
}
