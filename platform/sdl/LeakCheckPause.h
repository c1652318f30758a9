// Pauses the sanitizer's leak check for a scope. The GL driver and the display libraries
// keep allocations made while a window and its context are set up for the life of the
// process (some are still held when the driver is unloaded), which a leak-checking build
// would report on every run; what our own code allocates stays checked. Without a
// sanitizer this is nothing.
#pragma once

#include "plat/AddressSanitizer.h"

#ifdef QOV_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace plat {

class LeakCheckPause {
public:
#ifdef QOV_ADDRESS_SANITIZER
    LeakCheckPause() { __lsan_disable(); }
    ~LeakCheckPause() { __lsan_enable(); }
#else
    LeakCheckPause() {}
#endif
    LeakCheckPause(const LeakCheckPause&) = delete;
    LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

} // namespace plat
