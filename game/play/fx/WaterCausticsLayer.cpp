// Water caustics over the play field.
#include "fx/WaterCausticsLayer.h"

WaterCausticsLayer::WaterCausticsLayer(int32_t screenWidth, int32_t screenHeight)
    : SceneryMeshLayer(u"waterCaustics:0", 0xFFFFFFFFu, screenWidth, screenHeight, 12.0f, 0.8f) {}
