// A round obstacle of a level: while the circle is in view the game holds a collider with one
// solid circle of that size at its place. Triggers never spawn it: the rail-level wave makes
// the collider when the circle comes into view, and the collider goes once it has left.
#pragma once

#include "levels/A99Object.h"
#include "object/ReferenceLink.h"

class EditorCollisionCircle : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    QovBase* homeListIn(EditorLevel* level) override;

    EditorCollisionCircle();
    ~EditorCollisionCircle() override;
    // EditorObject's, then "circleRadius".
    void addPropertiesTo(PropertyContainer* container) override;

    // Whether the circle, at `at` in the game's view, overlaps the rectangle (left, top, right,
    // bottom; y grows upwards); touching counts.
    static bool overlaps(float x, float y, float radius, const float* area);

    float circleRadius = 50.0f;
    ReferenceLink inPlay; // the collider made from this circle, while one is in play
};
