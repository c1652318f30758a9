// The installed engine the screens read.
#include "screen/ScreenEngine.h"

namespace {
ScreenEngine* installedScreenEngine = nullptr;
} // namespace

ScreenEngine* ScreenEngine::installed() { return installedScreenEngine; }
void ScreenEngine::install(ScreenEngine* engine) { installedScreenEngine = engine; }
