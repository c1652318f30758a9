// Locking a texture held in a CPU copy (the recording backend's): checking the requested
// rectangle and pointing the caller at its first pixel in the copy.
#pragma once

#include <cstdint>
#include <vector>

#include "plat/Graphics.h"

namespace plat::detail {

// Fills `locked` for the rectangle (the whole texture when null) of a width x height texture
// whose pixels are `pixels`, and returns the locked area; D3DERR_INVALIDCALL for a rectangle
// that is empty or reaches outside the texture.
inline GfxResult lockTextureArea(std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, const GfxRect* rect,
                                 LockedRect& locked, GfxRect& area) {
    area = GfxRect{0, 0, int32_t(width), int32_t(height)};
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(width) || rect->bottom > int32_t(height) ||
            rect->left >= rect->right || rect->top >= rect->bottom)
            return D3DERR_INVALIDCALL;
        area = *rect;
    }
    locked.Pitch = int32_t(width * 4);
    locked.pBits = pixels.data() + size_t(area.top) * width + size_t(area.left);
    return D3D_OK;
}

} // namespace plat::detail
