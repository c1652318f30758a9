// Pauses the sanitizer's leak check for a scope. The GL driver and the display libraries
// keep allocations made while a window and its context are set up for the life of the
// process (some are still held when the driver is unloaded), which a leak-checking build
// would report on every run; what our own code allocates stays checked. Without a
// sanitizer this is nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QOV_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOV_LEAK_CHECK 1
#endif
#endif

#ifdef QOV_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace plat {

class LeakCheckPause {
public:
#ifdef QOV_LEAK_CHECK
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() {}
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

} // namespace plat
