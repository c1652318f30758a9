// The storm's veil in front of the play field: the sprite "stormFG:0" over the whole screen in
// a faint white (0x10FFFFFF), swaying. Added by the background on clients with the detail
// option on; removed when the scenery kind changes.
#pragma once

#include "fx/SceneryMeshLayer.h"

class StormForegroundLayer : public SceneryMeshLayer {
public:
    explicit StormForegroundLayer(int32_t screenWidth = 800, int32_t screenHeight = 480);
};
