// DirectInput's foreground acquisition, shared by every device of every backend: a device
// can be acquired only while the window has the input focus, and loses the acquisition as
// soon as the focus goes, so it must be acquired again before the next read.
#pragma once

#include "plat/Input.h"
#include "plat/Window.h"

namespace plat::detail {

class Acquisition {
public:
    explicit Acquisition(const Window& window) : window_(window) {}

    InputResult acquire() {
        if (!window_.isForeground()) return DIERR_OTHERAPPHASPRIO;
        acquired_ = true;
        return DI_OK;
    }
    InputResult unacquire() {
        if (!acquired_) return DI_NOEFFECT;
        acquired_ = false;
        return DI_OK;
    }
    // DI_OK when a read may go ahead; otherwise the error that the read returns.
    InputResult checkRead() {
        if (!acquired_) return DIERR_NOTACQUIRED;
        if (!window_.isForeground()) {
            acquired_ = false;
            return DIERR_INPUTLOST;
        }
        return DI_OK;
    }

private:
    const Window& window_;
    bool acquired_ = false;
};

} // namespace plat::detail
