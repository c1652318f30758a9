// The caption locations and their anchors and text placements.
#include "gui/CaptionPlacement.h"

#include "font/FontQuad.h"

bool placeCaption(int32_t location, float width, float height, float gap, bool allowInside,
                  CaptionPlacement& placement) {
    const float halfWidth = width * 0.5f, halfHeight = height * 0.5f;
    switch (location) {
    case 4:
        placement = {V3(-halfWidth - gap, 0.0f, 0.0f), TEXT_RIGHT | TEXT_MIDDLE, false};
        return true;
    case 5:
        placement = {V3(), TEXT_CENTRE | TEXT_MIDDLE, false};
        return true;
    case 6:
        placement = {V3(halfWidth + gap, 0.0f, 0.0f), TEXT_LEFT | TEXT_MIDDLE, false};
        return true;
    case 8:
        placement = {V3(0.0f, halfHeight + gap, 0.0f), TEXT_CENTRE | TEXT_BOTTOM, false};
        return true;
    default:
        break;
    }
    if (!allowInside) return false;
    switch (location) {
    case -4:
        placement = {V3(gap - halfWidth, 0.0f, 0.0f), TEXT_LEFT | TEXT_MIDDLE, true};
        return true;
    case -6:
        placement = {V3(halfWidth - gap, 0.0f, 0.0f), TEXT_RIGHT | TEXT_MIDDLE, true};
        return true;
    case -8:
        placement = {V3(0.0f, halfHeight - gap, 0.0f), TEXT_TOP | TEXT_CENTRE, true};
        return true;
    default:
        return false;
    }
}
