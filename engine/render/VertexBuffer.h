// The engine's one way of drawing primitives: vertices in memory mirrored in a device
// buffer, drawn with or without a texture as points, lines or triangles.
#pragma once

#include <cstdint>
#include <memory>

#include "object/QovBase.h"
#include "plat/Graphics.h"
#include "render/Vertex.h"

class Texture;

// Primitive types of the draw (Direct3D's primitive type less one).
enum : int32_t {
    PRIMITIVE_POINTLIST = 0,
    PRIMITIVE_LINELIST = 1,
    PRIMITIVE_LINESTRIP = 2,
    PRIMITIVE_TRIANGLELIST = 3,
    PRIMITIVE_TRIANGLESTRIP = 4,
    PRIMITIVE_TRIANGLEFAN = 5,
};

// Debug-drawing flags of the engine that drawing reads.
enum : int32_t {
    DEBUG_OUTLINE = 0x08,          // outline every drawn range
    DEBUG_COLLISION_CIRCLE = 0x10, // a renderable's collision circle
    DEBUG_BOUNDS_CIRCLE = 0x20,    // a renderable's bounds circle and position cross
    DEBUG_HIGHLIGHT = 0x40,        // draw every range again in translucent white
    DEBUG_MARK_UPDATED = 0x80,     // highlight renderables updated this frame
};

class VertexBuffer : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    VertexBuffer() = default;
    explicit VertexBuffer(int32_t count);
    ~VertexBuffer() override;

    // Resizes the array and the device buffer together (contents undefined until written);
    // the same count keeps both, 0 releases both.
    void setVertexCount(int32_t n);
    // Makes the device buffer of `vertices` records; a failure is fatal. Without a device
    // there is none (the array still works).
    void createDXobject();
    // Copies the whole array into the device buffer. A failed lock is skipped.
    void upload();
    // The colour goes into the first vertex; with upload into every vertex, then uploaded.
    void setColor(uint32_t color, bool upload);
    // Draws count vertices from first (count < 0: up to the last) as the primitive type,
    // with the texture or untextured (null).
    void draw(Texture* texture, int32_t type, int32_t first, int32_t count);

    // The number of primitives the type makes of n vertices; fatal for an unknown type.
    static int32_t primitiveCount(int32_t type, int32_t n);

    Vertex* vertexArray = nullptr;
    int32_t vertices = 0;
    std::unique_ptr<plat::GraphicsVertexBuffer> dxVBuffer;

private:
    void drawRange(Texture* texture, int32_t type, int32_t first, int32_t n);
    void releaseAll();
};
