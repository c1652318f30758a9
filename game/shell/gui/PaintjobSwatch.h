// The swatch of one paint job: choosing it stores its value into an integer setting, and it
// shows the spaceship's silhouette with the paint job's layer on top.
#pragma once

#include "gui/ColorSwatch.h"

class PaintjobSwatch : public ColorSwatch {
public:
    PaintjobSwatch(bool bAvailable, int32_t* target, int32_t value, Texture* silhouette, Texture* layer);

    // Stores the value; no sound, no clicked flag.
    void onClicked() override;
    void renderOverlay() override;
    bool isSelected() override;

    int32_t* target; // not owned
    int32_t value;
    Texture* silhouetteTexture; // not owned, may be null
    Texture* layerTexture;      // not owned, may be null
};
