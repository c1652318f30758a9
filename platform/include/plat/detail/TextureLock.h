// The part of locking a texture that the graphics backends share: checking the requested
// rectangle, and for a backend that holds the texture in a CPU copy, pointing the caller at
// its first pixel there.
#pragma once

#include <cstdint>
#include <vector>

#include "plat/Graphics.h"

namespace plat::detail {

// The area a lock of the rectangle (the whole texture when null) of a width x height texture
// covers; false for a rectangle that is empty or reaches outside the texture.
inline bool lockedArea(uint32_t width, uint32_t height, const GfxRect* rect, GfxRect& area) {
    area = GfxRect{0, 0, int32_t(width), int32_t(height)};
    if (!rect) return true;
    if (rect->left < 0 || rect->top < 0 || rect->right > int32_t(width) || rect->bottom > int32_t(height) ||
        rect->left >= rect->right || rect->top >= rect->bottom)
        return false;
    area = *rect;
    return true;
}

// Fills `locked` for the rectangle (the whole texture when null) of a width x height texture
// whose pixels are `pixels`, and returns the locked area; D3DERR_INVALIDCALL for a rectangle
// that is empty or reaches outside the texture.
inline GfxResult lockTextureArea(std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, const GfxRect* rect,
                                 LockedRect& locked, GfxRect& area) {
    if (!lockedArea(width, height, rect, area)) return D3DERR_INVALIDCALL;
    locked.Pitch = int32_t(width * 4);
    locked.pBits = pixels.data() + size_t(area.top) * width + size_t(area.left);
    return D3D_OK;
}

} // namespace plat::detail
