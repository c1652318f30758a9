// An animated sprite thrown out of an emitter: it eases out from its start to its end point
// over its life while stepping through the frames (skins) of its sprite sheet.
#pragma once

#include "math/V3.h"
#include "render/Renderable.h"

class Texture;

class EmitterParticle : public Renderable {
public:
    EmitterParticle(float x, float y, float z, float speed, float angle, float scale, uint32_t colour, Texture* sheet,
                    double rate);
    ~EmitterParticle() override;

    // Ends itself once rate x time passes 1.
    void tick(double time, double dt) override;

    Texture* sheet = nullptr; // not owned
    V3 start;
    V3 end;
    double rate = 1.0; // life per second
};
