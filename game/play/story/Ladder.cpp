// The route map's ladder ribbon.
#include "story/Ladder.h"

#include <algorithm>
#include <cmath>

#include "fx/GameResources.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "world/BezierPath.h"

namespace {
constexpr float kLadderHalfPi = 1.57079633f;
}

Ladder::Ladder() : texture(findGameResource<Texture>(u"ladder")) {
    quad = new Quad();
    quad->texture = texture;
    quad->fitToTexture();
    pSkin = quad;
    bOwnsSkin = true;
}

Ladder::~Ladder() = default;

void Ladder::build(const BezierPath* path, float distance) {
    distance = std::max(distance, 0.0f);
    const auto pairs = int32_t(distance / kStep + 2.0f);
    const int32_t count = 2 * pairs;
    Skin* first = texture && !texture->skins.empty() ? texture->skins[0].get() : nullptr;
    const float skinHeight = first ? first->height : 0.0f;
    const float half = skinHeight / 2.0f;
    const float texWidth = texture && texture->width > 0 ? float(texture->width) : 1.0f;
    const float texHeight = texture && texture->height > 0 ? float(texture->height) : 1.0f;

    VertexBuffer& buffer = quad->vertexBuffer;
    buffer.setVertexCount(count);
    for (int32_t i = 0; i < count; ++i) {
        const float d = std::min(float(i / 2) * kStep, distance);
        V3 p;
        float a = 0.0f;
        if (path && !path->isEmpty()) path->evaluate(&p, d, &a, false, false);
        const float side = (i % 2 == 0) ? a + kLadderHalfPi : a - kLadderHalfPi;
        Vertex& v = buffer.vertexArray[i];
        v.x = p.x + half * std::cos(side);
        v.y = p.y + half * std::sin(side);
        v.z = p.z;
        v.colour = 0xFFFFFFFFu;
        v.u = d / texWidth;
        v.v = (i % 2 == 0) ? 0.0f : skinHeight / texHeight;
    }
    buffer.upload();
}
