// The storm's foreground veil.
#include "fx/StormForegroundLayer.h"

StormForegroundLayer::StormForegroundLayer(int32_t screenWidth, int32_t screenHeight)
    : SceneryMeshLayer(u"stormFG:0", 0x10FFFFFFu, screenWidth, screenHeight, 20.0f, 1.5f) {}
