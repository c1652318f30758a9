// Drifting popup texts.
#include "text/FloatingText.h"

#include "font/FontQuad.h"

FloatingText::FloatingText(FontQuad* font, float x, float y, float z, const WString& text, uint32_t colour, float vx,
                           float vy, float vz, double duration)
    : TextRenderable(x, y, z, text, font, colour), velocity(vx, vy, vz) {
    this->duration = duration;
    fadeOut = 0.25;
    bShadow = false;
    flags = TEXT_BASELINE | TEXT_CENTRE;
}

FloatingText::~FloatingText() = default;

void FloatingText::tick(double time, double dt) {
    TextRenderable::tick(time, dt);
    const float step = float(dt);
    position = V3(position.x + velocity.x * step, position.y + velocity.y * step, position.z + velocity.z * step);
    updateVisuals();
}
