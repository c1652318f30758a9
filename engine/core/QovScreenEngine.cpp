// The screens' view of the engine, read afresh on every call.
#include "core/QovScreenEngine.h"

#include <algorithm>

#include "core/Qov.h"

QovBase*& QovScreenEngine::currentContext() { return engine_.pCurrentContext; }

double QovScreenEngine::frameTime() { return std::min(engine_.getFrameDelta(), engine_.maxFrameDelta); }
