// Which backend family runs this process. QOV_PLATFORM=headless selects the headless
// backends together (scripted window and input, fake clock, recording graphics, null
// audio); anything else, or nothing, selects the real ones.
#pragma once

namespace plat {

enum class Backend { Real, Headless };

// Read once from the environment and kept for the life of the process.
Backend backend();

} // namespace plat
