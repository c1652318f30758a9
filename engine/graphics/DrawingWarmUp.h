// Drawing each stage set-up the game uses once, ahead of play, so that a driver compiling its
// programs on first use does it behind the loading screen rather than in a planet's first
// frames.
#pragma once

#include <memory>
#include <vector>

namespace plat {
class GraphicsDevice;
class GraphicsTexture;
class GraphicsVertexBuffer;
} // namespace plat

// Draws, under the device's current global states (blending, alpha test, filtering), every
// set-up a frame of the game can reach: sprites of "texture x factor" in batches of one to
// kWarmUpTextures textures, with and without draws that do not blend, large draws that do not
// blend, batches of draws that do not blend after such a large one, and untextured triangles and
// lines; and all of them again as the mask pass of a
// screenshot draws them (the factor's colour, the texel's opacity). The textured set-ups of
// the frames are drawn with textures of each size shape a driver tells apart (sides that are
// powers of two or not), those of the mask pass with one. A step leaves the transforms, the texture factor, stage 0's operations and
// blending as they were; what it drew stays in the back buffer until the next clear.
class DrawingWarmUp {
public:
    // Makes its textures and vertices on the device, which must outlive it.
    explicit DrawingWarmUp(plat::GraphicsDevice& device);
    ~DrawingWarmUp();
    DrawingWarmUp(const DrawingWarmUp&) = delete;
    DrawingWarmUp& operator=(const DrawingWarmUp&) = delete;

    // Draws the next set-up (a driver compiles at most a few programs for it); true once every
    // one has been drawn (at once when the device refused its textures or vertices).
    bool step();
    bool done() const { return next_ >= steps(); }

private:
    int steps() const;
    // Draws one part of a group of set-ups; false when the group has no such part.
    bool drawGroup(int group, int part);

    plat::GraphicsDevice& device_;
    std::unique_ptr<plat::GraphicsVertexBuffer> buffer_;
    // kWarmUpTextures textures of each size shape.
    std::vector<std::unique_ptr<plat::GraphicsTexture>> textures_;
    int next_ = 0;
    bool ready_ = false;
};

// Every step of a DrawingWarmUp at once, then the viewport cleared.
void warmUpDrawing(plat::GraphicsDevice& device);

// More textures than any backend lets one draw read (GL 3.3 offers 16 units).
constexpr int kWarmUpTextures = 16;
