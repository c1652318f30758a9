// The light of the water surface playing over the play field on the underwater planet: the
// sprite "waterCaustics:0" over the whole screen, swaying. Added by the background on clients
// with the detail option on; removed when the scenery kind changes.
#pragma once

#include "fx/SceneryMeshLayer.h"

class WaterCausticsLayer : public SceneryMeshLayer {
public:
    // A screen of the given size (the play field's by default).
    explicit WaterCausticsLayer(int32_t screenWidth = 800, int32_t screenHeight = 480);
};
