// The wait for the vertical retrace where the GL driver cannot honour a swap interval (a
// software rasteriser on a virtual X server swaps at once): presentations are held to the
// display's refresh rate on the monotonic clock, at most one per retrace, each at the first
// retrace that has not shown a frame yet.
#pragma once

#include <chrono>

namespace plat::detail {

class RetracePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The display's refresh rate in hertz; 0 or less (unknown) counts as 60.
    explicit RetracePacer(int refreshRate);

    // When a frame presented at `now` is shown. The first frame is shown at once and starts
    // the retraces' grid; a frame that comes after retraces went by unused is shown at the
    // next one, so a slow frame does not make the following ones hurry.
    Clock::time_point due(Clock::time_point now);

    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    Clock::time_point next_{};
    bool started_ = false;
};

} // namespace plat::detail
