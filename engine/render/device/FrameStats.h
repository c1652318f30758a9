// What one frame drew, counted by the drawing classes and shown by the debug displays. The
// engine clears the counts at the start of every ticking frame.
#pragma once

#include <cstdint>

struct FrameStats {
    int32_t renderCalls = 0;       // renderables asked to draw
    int32_t renderablesDrawn = 0;  // of which were visible
    int32_t verticesDrawn = 0;     // vertices sent from vertex buffers
    int32_t texturesUsed = 0;      // texture selections
    int32_t texturePixelsUsed = 0; // the pixels of the textures selected
    int32_t collisionTests = 0;
    int32_t vbufferWrites = 0;
    int32_t visualUpdates = 0;
    int32_t xformUpdates = 0;
};
