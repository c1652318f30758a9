// Work that must be done before the process ends while the engine still exists: on a way out
// through exit() (a library that gives up) before the static objects are destroyed, and
// before a fatal error ends the process with _Exit(255). A backend thread (the audio mixer)
// is stopped here so that it never runs on what is going away. The backends that own such
// threads register their stop here.
#pragma once

namespace plat {

// Registers a hook (at most 16; further ones are ignored). The first registration also
// registers the hooks with atexit, so a plain exit() runs them too. Main thread.
void addExitHook(void (*hook)());

// Runs every registered hook that has not run yet, the last registered first. The fatal
// error report calls it just before _Exit(). Main thread.
void runExitHooks();

} // namespace plat
