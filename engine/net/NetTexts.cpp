// The network texts come from whichever text store the engine installed.
#include "net/NetTexts.h"

#include <utility>

namespace {
NetTextSource& installedSource() {
    static NetTextSource source;
    return source;
}
} // namespace

NetTextSource setNetTextSource(NetTextSource source) { return std::exchange(installedSource(), std::move(source)); }

WString netText(int32_t textId) {
    const NetTextSource& source = installedSource();
    const char16_t* text = source ? source(textId) : nullptr;
    return text ? WString(text) : WString();
}
