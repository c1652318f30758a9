// Drawing each stage set-up the game uses once, ahead of play, so that a driver compiling its
// programs on first use does it while the loader runs rather than in a planet's first frames.
#pragma once

namespace plat {
class GraphicsDevice;
}

// Draws, under the device's current global states (blending, alpha test, filtering), every
// set-up a frame of the game can reach: sprites of "texture x factor" in batches of one to
// kWarmUpTextures textures, with and without draws that do not blend, large draws that do not
// blend, and untextured triangles and lines; and all of them again as the mask pass of a
// screenshot draws them (the factor's colour, the texel's opacity). Leaves the transforms, the
// texture factor, stage 0's operations and blending as they were, and clears the viewport it
// drew into.
void warmUpDrawing(plat::GraphicsDevice& device);

// More textures than any backend lets one draw read (GL 3.3 offers 16 units).
constexpr int kWarmUpTextures = 16;
