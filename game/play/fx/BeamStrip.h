// A straight warning or guide line: a strip of a source sprite that scrolls along itself,
// shown after a start delay for a lifetime (unlimited unless set), and removed with the
// object it refers to when asked. Callers set its length on the skin, its anchor, colour,
// position, rotation and scale. Local only: never registered.
#pragma once

#include "object/ReferenceLink.h"
#include "render/Renderable.h"

class BeamStripSkin;
class Quad;

class BeamStrip : public Renderable {
public:
    static constexpr double kUnlimited = -1.0;

    // scrollRate: how far the texture moves along the strip per second, in sprite widths.
    BeamStrip(Quad* sourceSkin, float scrollRate);
    ~BeamStrip() override;

    // The strip goes when `object` goes (removeWithTarget) or merely forgets it.
    void setReference(QovBase* object, bool removeWithTarget);
    // Counts the delay down, then the lifetime; scrolls; marks itself deleted at the end of
    // its life or when the referenced object has gone.
    void tick(double time, double dt) override;
    // Nothing while the start delay runs.
    void render() override;

    BeamStripSkin* strip() const { return skin_; }

    ReferenceLink reference{this};
    bool bRemoveWithTarget = false;
    double startDelay = 0.0;
    double lifetime = kUnlimited;
    float scrollRate;

private:
    BeamStripSkin* skin_ = nullptr;
    bool hadTarget_ = false;
};
