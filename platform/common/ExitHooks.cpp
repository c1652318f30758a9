// The exit hook list: a fixed array, so running it needs no allocation at exit.
#include "plat/ExitHooks.h"

#include <atomic>
#include <cstdlib>

namespace plat {

namespace {
constexpr int kMaxHooks = 16;
void (*hooks[kMaxHooks])() = {};
std::atomic<int> hookCount{0};
bool registeredWithAtexit = false;

void runHooksAtExit() { runExitHooks(); }
} // namespace

void addExitHook(void (*hook)()) {
    if (!hook) return;
    const int n = hookCount.load();
    if (n >= kMaxHooks) return;
    hooks[n] = hook;
    hookCount.store(n + 1);
    if (!registeredWithAtexit) {
        registeredWithAtexit = true;
        std::atexit(&runHooksAtExit);
    }
}

void runExitHooks() {
    for (int n = hookCount.load(); n > 0; n = hookCount.load()) {
        void (*hook)() = hooks[n - 1];
        hookCount.store(n - 1);
        hook();
    }
}

} // namespace plat
