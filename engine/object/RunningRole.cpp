// The running network role as the object tree sees it.
#include "object/RunningRole.h"

namespace {
RunningRole* runningRole = nullptr;
}

RunningRole* RunningRole::running() { return runningRole; }

void RunningRole::setRunning(RunningRole* role) { runningRole = role; }
