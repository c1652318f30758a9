// The in-game background screen.
#include "hud/ContextBackground.h"

#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(ContextBackground, ContextBlender, class_ids::ContextBackground)
