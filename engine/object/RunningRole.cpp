// The running network role as the object tree sees it.
#include "object/RunningRole.h"

void RunningRole::setRunning(RunningRole* role) {
    running_ = role;
    runningServerSide_ = role && role->isServerSide();
}
