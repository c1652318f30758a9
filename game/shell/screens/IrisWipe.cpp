// The ring wipe: each ring's band grows from its centre line once the wipe passes the ring's
// threshold, so the picture closes from the centre outward and opens the other way.
#include "screens/IrisWipe.h"

#include <cmath>
#include <vector>

#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "render/DrawFunctions.h"
#include "render/VertexBuffer.h"
#include "render/device/RenderDevice.h"

QOV_RUNTIME_CLASS(IrisWipe, Renderable, nullptr)

IrisWipe* IrisWipe::screenStackWipe = nullptr;
bool IrisWipe::bSoftEdges = true;

namespace {

constexpr int kSegments = 32;

struct UnitCircle {
    float c[kSegments + 1], s[kSegments + 1];
    UnitCircle() {
        for (int i = 0; i <= kSegments; ++i) {
            const float angle = float(i) * 6.28318530718f / float(kSegments);
            c[i] = std::cos(angle);
            s[i] = std::sin(angle);
        }
    }
};

// A closed strip of 32 segments between two radii, each edge in its own colour.
void drawRing(float innerRadius, uint32_t innerColour, float outerRadius, uint32_t outerColour) {
    // The wipe draws up to three rings per band every frame: the corners are worked out once.
    static const UnitCircle circle;
    Vertex vertices[(kSegments + 1) * 2];
    for (int i = 0; i <= kSegments; ++i) {
        const float c = circle.c[i];
        const float s = circle.s[i];
        vertices[2 * i] = Vertex{c * innerRadius, s * innerRadius, 0.0f, innerColour, 0.0f, 0.0f};
        vertices[2 * i + 1] = Vertex{c * outerRadius, s * outerRadius, 0.0f, outerColour, 0.0f, 0.0f};
    }
    drawUntextured(vertices, (kSegments + 1) * 2, PRIMITIVE_TRIANGLESTRIP);
}

} // namespace

IrisWipe::IrisWipe() { bSkipVisibility = true; }

void IrisWipe::tick(double time, double dt) {
    Renderable::tick(time, dt);
    const float step = float(3.0 * dt);
    if (current < target)
        current = std::min(current + step, target);
    else if (current > target)
        current = std::max(current - step, target);
}

void IrisWipe::render() {
    if (current <= 0.0f || !qov || !qov->pQovGraphics) return;
    const float halfWidth = float(qov->pQovGraphics->screenWidth) * 0.5f;
    const float halfHeight = float(qov->pQovGraphics->screenHeight) * 0.5f;
    const float reach = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
    float width = 20.0f;
    float centre = 10.0f;
    for (int k = 0; centre - width / 2.0f <= reach; ++k) {
        const float threshold = 0.1f * float(k);
        if (current > threshold) {
            const float h = (current - threshold) / (1.0f - threshold) * width / 2.0f;
            setAlphaBlending(false);
            drawRing(std::max(centre - h, 0.0f), 0xff000000u, centre + h, 0xff000000u);
            if (bSoftEdges) {
                setAlphaBlending(true);
                drawRing(std::max(centre - 1.5f * h, 0.0f), 0x00000000u, std::max(centre - h, 0.0f), 0xff000000u);
                drawRing(centre + h, 0xff000000u, centre + 1.5f * h, 0x00000000u);
            }
        }
        const float nextWidth = width * 1.5f;
        centre += width / 2.0f + nextWidth / 2.0f;
        width = nextWidth;
    }
    setAlphaBlending(true);
}
