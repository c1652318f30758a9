// The route map's ribbon on the generated data set: the ribbon repeats its texture every
// texture width along the route, so every point of it must fall on the ribbon's picture, never
// on the empty rest of the texture (where the ribbon would vanish a short way from the start).
#include <gtest/gtest.h>

#include <cmath>

#include "LoadedGameFixture.h"
#include "fx/GameResources.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "story/Ladder.h"
#include "story/OverlayPlanetMap.h"

namespace {

class RouteMapLadderTest : public LoadedGameFixture {};

TEST_F(RouteMapLadderTest, EveryPointOfTheRibbonShowsItsPicture) {
    loadGame();
    auto* texture = findGameResource<Texture>(u"ladder");
    ASSERT_NE(texture, nullptr);
    ASSERT_FALSE(texture->skins.empty());
    auto* picture = dynamic_cast<Quad*>(texture->skins[0].get());
    ASSERT_NE(picture, nullptr);

    OverlayPlanetMap map(0, 0, nullptr);
    // The first leg, and the whole loop.
    for (const float distance : {map.stopDistances[1], map.route.getLength()}) {
        map.ladder->build(&map.route, distance);
        const VertexBuffer& strip = map.ladder->quad->vertexBuffer;
        for (int32_t i = 0; i < strip.vertices; ++i) {
            const float u = strip.vertexArray[i].u;
            // The sampler wraps: the picture's column is u's fraction of the texture width.
            const float column = u - std::floor(u);
            if (column < picture->u0 - 1e-6f || column > picture->u1 + 1e-6f) {
                ADD_FAILURE() << "vertex " << i << " at u " << u << " lies outside the picture's columns "
                              << picture->u0 << " to " << picture->u1 << " (route distance " << distance << ")";
                break;
            }
        }
    }
}

} // namespace
