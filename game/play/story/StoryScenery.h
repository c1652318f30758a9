// The pieces several story scenes share: the starfield, the sun with its corona, the shadow
// corona that darkens it, the Earth near the lower screen edge, the half screen sizes, texts
// by id and the fade-out of the current music. Local objects only.
#pragma once

#include <cstdint>

#include "base/WString.h"

class InterpolatedValue;
class QovBase;
class Renderable;
class SpaceshipModel;
class StoryOverlay;
class SunSprite;

namespace story_scenery {

// Half the screen's width and height in whole pixels.
int32_t halfWidth();
int32_t halfHeight();

// A starfield (no hyperspace look) appended to the scene, where the program's data is loaded.
void addStarfield(QovBase* scene);
// A sun at (x, y, 0) with scale `s`, white unless told, and a "godcorona2:0" corona of scale
// `k` in 0x80FF8000 unless told, appended to the scene.
SunSprite* addSun(QovBase* scene, float x, float y, float s, float k, uint32_t colour = 0xFFFFFFFFu,
                  uint32_t coronaColour = 0x80FF8000u);
// A still picture (a planet) with the skin at (x, y, 0), appended to the scene.
Renderable* addPicture(QovBase* scene, const char16_t* skin, float x, float y);
// The cloud of `count` slowly turning sprites of the skin around (cx, cy), appended to `into`.
// Five draws u1 to u5 an actor: it stands u1^2 x radius from the centre at the angle
// angleFrom + u2 x angleSpan (densest near the centre), turns from the angle u3 x 2 pi by up to
// 9 (u4 pi - pi/2) over 90 s and is (1 - 0.5 u1^2)(0.5 + 0.5 u5) in size.
void addFeatherCloud(QovBase* into, const char16_t* skin, int32_t count, float cx, float cy, float radius,
                     float angleFrom, float angleSpan);
// A "godcorona2:0" wobble (spin 0.1, wobble 1.0) at (x, y) with the scale and colour,
// appended to the scene; without the program's data a plain sprite without a picture stands
// in for it.
Renderable* addShadowCorona(QovBase* scene, float x, float y, float scale, uint32_t colour);
// The Earth ("earth:0") at (0, -h (c + 100) / c - 4, -100), c the camera's depth (negative):
// 100 units in front of the sun's plane with its centre near the lower screen edge.
Renderable* addEarth(QovBase* scene, float cameraDepth);

// The hero's cut-scene ship at (x, y, 0), turned and with the thrust set at once, appended to
// the overlay's scene as its speaker ship.
SpaceshipModel* addShip(StoryOverlay& overlay, float x, float y, float rotation, float thrust);

// The opening of an arrival: at 0.1 s the ship glides to (x, y) and the camera to (cameraX, 0),
// both easing out over 10 s; at 9.1 s, a second before they come to rest, the thrust eases
// down to idle within a second.
void arrivalCues(StoryOverlay& overlay, double time, double dt, float x, float y, float cameraX);
// The ship heads down to the planet: full thrust within a second, to (x, 0) in 4 s turning to
// the heading and shrinking to half its size, all speeding up.
void headForPlanet(SpaceshipModel& ship, float x, float heading);
// The ship flies off: full thrust within a second, to (x, 0) in 4 s, speeding up.
void flyOff(SpaceshipModel& ship, float x);

// A value goes to `target` at `rate` (progress per second) along curve `type`, starting from
// where it is (the stored rate replaced, the transition restarted).
void easeTo(InterpolatedValue& value, float target, float rate, int32_t type);

// The current language's text of the id.
WString text(int32_t id);
// The current music fades to volume 0 over a second and is dropped as the current music.
void fadeOutMusic();

} // namespace story_scenery
