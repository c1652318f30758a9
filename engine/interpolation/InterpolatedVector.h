// A vector that eases from a start to a target along one of the easing curves, each component
// through the same curve. Owners write start, target and progress directly (typically the
// current position, the destination and 0), tick it with their own clock and read value.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/QovBase.h"

class InterpolatedVector : public QovBase {
public:
    explicit InterpolatedVector(int32_t type = 1, float rate = 1.0f);
    ~InterpolatedVector() override;

    // progress grows by rate * dt without bound; with bClamp the curve is read at progress
    // held within [0, 1]. `time` is not used.
    void tick(double time, double dt) override;
    // x and y of start and of target, then progress, as halves after the base state.
    // Replicated vectors are planar: the z of start and target is zeroed on both the writing
    // and the reading side, so the two copies agree.
    void netSerializeState(Packet* packet) override;
    // No descriptors exist for these members ("Unimplemented.").
    void addPropertiesTo(PropertyContainer* container) override;

    V3 value;
    float rate;
    int32_t type;
    bool bClamp = true;
    V3 start;
    V3 target;
    float progress = 0.0f;
};
