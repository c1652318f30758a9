// The framed background panel of dialogs and overlays: a nine-part frame of any size with an
// optional title near its top edge. It takes no input.
#pragma once

#include "base/WString.h"
#include "render/Renderable.h"

class GUIpanel : public Renderable {
public:
    // alternate: the panel sprite's skin 2 instead of skin 0.
    GUIpanel(float x, float y, float z, float width, float height, bool alternate, const WString& title);

    void render() override;

    WString title;
};
