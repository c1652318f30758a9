// The installed engine the screens read.
#include "screen/ScreenEngine.h"

namespace {
ScreenEngine* installedEngine = nullptr;
} // namespace

ScreenEngine* ScreenEngine::installed() { return installedEngine; }
void ScreenEngine::install(ScreenEngine* engine) { installedEngine = engine; }
