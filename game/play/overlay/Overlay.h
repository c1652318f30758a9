// The base of the pause and comment overlays: an in-game overlay framed by a panel. The panel
// and the items are built where the game is shown, at the overlay's first activation; the
// server's copy stays an empty screen that only carries the overlay's identity.
#pragma once

#include "base/WString.h"
#include "overlay/ContextOverlay.h"

class GUIpanel;

class Overlay : public ContextOverlay {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    void onActivate(bool first) override;
    // Whether the items can be built here: a client side with the game's resources loaded.
    static bool canBuildItems();

    GUIpanel* panel = nullptr; // a child
    bool bBuilt = false;

protected:
    // Adds the panel and the items (called once, where canBuildItems holds).
    virtual void build() {}
    void addPanel(float width, float height, const WString& title);
};
