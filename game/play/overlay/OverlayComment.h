// The comment overlay: an in-game overlay that thanks the player on the subtitle line when it
// closes. Nothing in the game opens it yet.
#pragma once

#include "overlay/Overlay.h"

class OverlayComment : public Overlay {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // When it leaves: "Thank you!" for two seconds, on this side only.
    void onDeactivate(bool popped) override;
};
