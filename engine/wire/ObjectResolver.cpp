// The running role's resolver that packets fall back on (main thread only, like all packets).
#include "wire/ObjectResolver.h"

namespace {
ObjectResolver* runningResolver = nullptr;
}

ObjectResolver* ObjectResolver::running() { return runningResolver; }
void ObjectResolver::setRunning(ObjectResolver* resolver) { runningResolver = resolver; }
