// PLACEHOLDER, to be replaced by the GDI font of the font issue (the engine's debug text
// font). The engine creates and deletes it in its designed place; it does nothing yet.
#pragma once

#include <cstdint>

#include "core/WString.h"

class FontGDI {
public:
    FontGDI(int32_t heightPixels, float scaleX, float scaleY, float scaleZ, const WString& face) {
        (void)heightPixels, (void)scaleX, (void)scaleY, (void)scaleZ, (void)face;
    }
    virtual ~FontGDI() = default;
};
