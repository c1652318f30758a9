// The fortune teller of the story: she alternates between her first two pictures of
// "fortuneTeller" once a second.
#pragma once

#include "render/Renderable.h"

class Texture;

class FortuneTeller : public Renderable {
public:
    // No picture until the first tick.
    FortuneTeller();
    ~FortuneTeller() override;

    // Picture trunc(time) mod 2 (at most the last one); no children are ticked.
    void tick(double time, double dt) override;

    Texture* texture = nullptr;
};
