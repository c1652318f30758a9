// A level path that stands for a family of paths blended between two other paths of the level:
// an object that follows it gets the member of its spawn index, so that enemies of one
// formation fly side by side between the two drawn paths, in step (clamped, wrapping or
// bouncing) or at random. The random members come from the offsetter's own generator, seeded
// from its editor UID, so every peer and a late joiner get the same ones.
//
// Its sources come from level files: with one source missing the other stands for both, with
// none the offsetter's own vertices are the path, and sources of unequal length are walked as
// far as the shorter one goes.
#pragma once

#include <cstdint>

#include "levels/placements/EditorBezierPath.h"

class EditorBezierOffsetter : public EditorBezierPath {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum : int32_t { MODE_COUNT = 5 };

    // The path's, then "pBezier1", "pBezier2", "offsetterMode", "offsetterStep",
    // "offsetterBatching".
    void addPropertiesTo(PropertyContainer* container) override;
    // Ctrl+L: the path under the pointer becomes the first source while there is none, else
    // the second (replacing it).
    bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) override;
    // Appends member *index (0 without an index) of the family to `out`, its vertices taken in
    // the offsetter's own space.
    void fillBezierPath(int32_t* index, BezierPath* out, bool local) override;

    EditorBezierPath* pBezier1 = nullptr;
    EditorBezierPath* pBezier2 = nullptr;
    int32_t offsetterMode = 0;
    float offsetterStep = 0.1f;
    int32_t offsetterBatching = 1;
};
