// The pushpin's place on the equirectangular map for directions from the earth's centre.
#include <gtest/gtest.h>

#include <cmath>

#include "LoadedFrontendFixture.h"
#include "render/Skin.h"
#include "scene/WorldMap.h"

using WorldMapTest = LoadedFrontendFixture;

TEST_F(WorldMapTest, PlacesThePinWhereTheDirectionPoints) {
    auto* map = new WorldMap(10.0f, -20.0f, 0.0f, 0.5f, 1);
    const float w = map->pSkin->width, h = map->pSkin->height;
    ASSERT_GT(w, 0.0f);
    EXPECT_EQ(map->scale.x, 0.5f);
    EXPECT_EQ(map->scale.y, 0.5f);
    EXPECT_EQ(map->pushpin->parent, map);
    const float s = 0.5f;
    const struct {
        const char* name;
        float dx, dy, dz;
        float x, y; // on the map, in map units from its centre
    } cases[] = {
        {"latitude 0, longitude 0 on the vertical centre line", 0, 0, -1, 0, 0},
        {"(1, 0, 0) is longitude +pi/2: three quarters to the right", 1, 0, 0, w / 4, 0},
        {"(-1, 0, 0) is longitude -pi/2", -1, 0, 0, -w / 4, 0},
        {"north pole on the top edge (atan2(0, 0) is 0)", 0, 1, 0, w / 4, h / 2},
        {"south pole on the bottom edge", 0, -1, 0, w / 4, -h / 2},
        {"longitude pi stays on the right edge", 0, 0, 1, w / 2, 0},
        {"a direction a hair longer than 1 stays on the map", 0, 1.0001f, 0, w / 4, h / 2},
    };
    for (const auto& c : cases) {
        map->placePushpin(c.dx, c.dy, c.dz);
        EXPECT_NEAR(map->pushpin->position.x, 10.0f + c.x * s, 0.01f) << c.name;
        EXPECT_NEAR(map->pushpin->position.y, -20.0f + c.y * s, 0.01f) << c.name;
    }
    map->destroy();
}
