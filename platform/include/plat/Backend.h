// Which backend family runs this process. QOV_PLATFORM=headless selects the headless
// backends together (scripted window and input, fake clock, recording graphics, null
// audio); nothing, an empty value or "sdl" selects the real ones.
#pragma once

#include <string>

namespace plat {

enum class Backend { Real, Headless };

// Read once from the environment and kept for the life of the process. An unknown name
// (which startBackend refuses) counts as the real family.
Backend backend();

// The program's first call: checks the environment's choice of backend and applies what the
// environment scripts for the chosen family (a headless run's QOV_HEADLESS_* settings, such
// as QOV_HEADLESS_CLOSE_AFTER_PASSES=n, which closes the window at idle pass n). False, with
// the reason in `error`, for an unknown QOV_PLATFORM value or a malformed setting: the
// program then stops rather than guess. Main thread, before any other platform call.
bool startBackend(std::string& error);

} // namespace plat
