// Resource tiles.
#include "editor/EditorResourceTile.h"

#include <algorithm>

EditorResourceTile::EditorResourceTile(const WString& name, Skin* image) : name(name) {
    setSkin(image);
    bHasInvXform = true; // hit-tested by the pointer
}

void EditorResourceTile::tick(double time, double dt) {
    Renderable::tick(time, dt);
    bHovered = bVisible && isMouseInside();
}

float EditorResourceTile::tileScale(float w, float h) {
    const float m = std::max(w / 20.0f, h / 20.0f);
    if (m <= 0.0f) return 0.5f; // a skin of no size is drawn at half size (it shows nothing)
    float s = 1.0f / m;
    s = s > 0.25f ? 1.0f : 4.0f * s;
    return s * 0.5f;
}
