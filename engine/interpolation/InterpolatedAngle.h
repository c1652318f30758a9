// A start and a target angle read at a position t that the owner supplies (it has no clock of
// its own); the blend takes the shorter way round, or stays continuous with the previous
// angles. Enemy navigation keeps a heading in one.
#pragma once

#include <cstdint>

#include "object/QovBase.h"

class InterpolatedAngle : public QovBase {
public:
    InterpolatedAngle() = default;
    ~InterpolatedAngle() override;

    // start and target as halves, after the base state.
    void netSerializeState(Packet* packet) override;
    // No descriptors exist for these members ("Unimplemented.").
    void addPropertiesTo(PropertyContainer* container) override;

    // bWrap: both angles are wrapped into one turn and the start is moved by a turn when
    // that keeps the blend within half a turn. Without it each angle is moved by whole turns
    // to within half a turn of the previous start and target.
    void set(float a, float b, bool bWrap);
    // The angle at position t of the blend, wrapped into [0, 2pi]; t is held within [0, 1]
    // with bClamp.
    float get(float t) const;

    int32_t type = 1;
    bool bClamp = true;
    float start = 0.0f;
    float target = 0.0f;
};
