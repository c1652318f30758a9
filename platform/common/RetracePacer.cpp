// Presentation paced to the display's refresh rate, for drivers that swap without waiting.
#include "plat/detail/RetracePacer.h"

namespace plat::detail {

RetracePacer::RetracePacer(int refreshRate)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / (refreshRate > 0 ? refreshRate : 60)))) {}

RetracePacer::Clock::time_point RetracePacer::due(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        next_ = now;
    }
    if (next_ < now) next_ += ((now - next_ + period_ - Clock::duration(1)) / period_) * period_;
    const Clock::time_point shown = next_;
    next_ += period_;
    return shown;
}

} // namespace plat::detail
