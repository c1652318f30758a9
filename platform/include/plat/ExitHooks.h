// Work that must be done before the process's static objects are destroyed, on every way
// out through exit(): a fatal error ends the process with exit(255) while the engine still
// exists, so a backend thread (the audio mixer) must be stopped before the statics it uses
// go away. The backends that own such threads register their stop here.
#pragma once

namespace plat {

// Registers a hook (at most 16; further ones are ignored). The first registration also
// registers the hooks with atexit, so a plain exit() runs them too. Main thread.
void addExitHook(void (*hook)());

// Runs every registered hook that has not run yet, the last registered first. The fatal
// error report calls it just before exit(). Main thread.
void runExitHooks();

} // namespace plat
