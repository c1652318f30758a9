// The route map.
#include "story/OverlayPlanetMap.h"

#include <algorithm>
#include <cmath>

#include "base/Fatal.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "language/TextIds.h"
#include "player/SpaceshipModel.h"
#include "render/Skin.h"
#include "services/GameServices.h"
#include "story/Ladder.h"
#include "story/StoryScenery.h"
#include "text/TextRenderable.h"

namespace {

struct RouteVertex {
    float x, y, tx, ty;
};
// A closed loop: the last vertex repeats the first.
constexpr RouteVertex kRoute[] = {
    {-230, -137, -56, 60}, {-112, -39, 42, 6},  {8, -62, 21, -34},    {121, -61, 33, -33}, {243, -76, 57, 83},
    {250, 75, -21, 44},    {291, 134, 36, -48}, {169, 97, -49, 30},   {54, 119, -30, 46},  {-100, 194, -49, -46},
    {-255, 111, 13, -74},  {-128, -6, 49, -42}, {-230, -137, -56, 60},
};
constexpr uint32_t kMarkerColour = 0xFFFFCC00u;

} // namespace

OverlayPlanetMap::OverlayPlanetMap(int32_t stop, int32_t, SoundStream* music) : StoryOverlay(WithGalaxy{}) {
    QOV_ASSERT(stop >= 0 && stop <= kStopCount - 2);
    musicStream = music;
    for (const RouteVertex& v : kRoute) route.addVertex(v.x, v.y, 0.0f, v.tx, v.ty, 0.0f);
    const float length = route.getLength();
    const float distances[kStopCount] = {0, 186, 559, 559, 876, 876, 1604, 1604, 1778, length, length, length};
    std::copy(distances, distances + kStopCount, stopDistances);

    travel.setValue(stopDistances[stop]);
    travel.setTarget(stopDistances[stop + 1], 0.0f);

    ladder = new Ladder();
    ladder->bSkipVisibility = true;
    scene->addChild(ladder);

    Skin* markerSkin = findGameResource<Skin>(u"mapMarker:0");
    for (int32_t i = 0; i < kStopCount; ++i) {
        if (!showsStop(i, stop)) continue;
        auto* marker = new Renderable();
        marker->setSkin(markerSkin);
        marker->color = kMarkerColour;
        route.evaluate(&marker->position, stopDistances[i], nullptr, false, false);
        marker->updateVisuals();
        scene->addChild(marker);
    }

    auto* ship = new SpaceshipModel(gameServices().currentProfile());
    ship->setScale(0.75f);
    speakerShip = ship;
    scene->addChild(ship);

    FontQuad* font = findGameResource<FontQuad>(u"fontSmallOutline");
    for (int32_t i = 0; i < kStopCount; ++i) {
        if (!showsStop(i, stop)) continue;
        V3 p;
        route.evaluate(&p, stopDistances[i], nullptr, false, false);
        auto* name = new TextRenderable(std::trunc(p.x), std::trunc(p.y) + 10.0f, p.z,
                                        story_scenery::text(TXT_PLANETNAME0 + i), font, kMarkerColour);
        name->bShadow = false;
        name->flags = 0x24;
        addChild(name);
    }

    gotoState(STATE_TRAVEL, 4.0);
}

OverlayPlanetMap::~OverlayPlanetMap() = default;

bool OverlayPlanetMap::showsStop(int32_t i, int32_t stop) {
    return (i == 0 || i == 1 || i == 2 || i == 4 || i == 6) && i <= stop + 1;
}

void OverlayPlanetMap::tickContents(double time, double dt) {
    if (state == STATE_TRAVEL) travel.tick(time, dt);
    ladder->build(&route, travel.value);
    V3 point;
    float angle = 0.0f;
    route.evaluate(&point, travel.value, &angle, false, false);
    speakerShip->setPositionNow(point.x, point.y, point.z);
    speakerShip->setRotation(angle);
    const float p = std::clamp(travel.progress, 0.0f, 1.0f);
    speakerShip->setThrust(InterpolatedValue::interpolate(9, 0.25f, 1.0f, p));
    StoryOverlay::tickContents(time, dt);
}

void OverlayPlanetMap::onStateChange() {
    switch (state) {
    case STATE_TRAVEL:
        gotoState(STATE_WIPE, 10.0);
        break;
    case STATE_WIPE:
        closeWipe();
        gotoState(STATE_CLOSED, 2.0);
        break;
    case STATE_CLOSED:
        closing = true;
        break;
    default:
        break;
    }
}
