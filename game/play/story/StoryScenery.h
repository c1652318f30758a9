// The pieces several story scenes share: the starfield, the sun with its corona, the shadow
// corona that darkens it, the Earth near the lower screen edge, the half screen sizes, texts
// by id and the fade-out of the current music. Local objects only.
#pragma once

#include <cstdint>

#include "base/WString.h"

class InterpolatedValue;
class QovBase;
class Renderable;
class SunSprite;

namespace story_scenery {

// Half the screen's width and height in whole pixels.
int32_t halfWidth();
int32_t halfHeight();

// A starfield (no hyperspace look) appended to the scene, where the program's data is loaded.
void addStarfield(QovBase* scene);
// A sun at (x, y, 0) with scale `s`, white, and a "godcorona2:0" corona of scale `k` in
// 0x80FF8000, appended to the scene.
SunSprite* addSun(QovBase* scene, float x, float y, float s, float k);
// A "godcorona2:0" wobble (spin 0.1, wobble 1.0) at (x, y) with the scale and colour,
// appended to the scene; without the program's data a plain sprite without a picture stands
// in for it.
Renderable* addShadowCorona(QovBase* scene, float x, float y, float scale, uint32_t colour);
// The Earth ("earth:0") at (0, -h (c + 100) / c - 4, -100), c the camera's depth (negative):
// 100 units in front of the sun's plane with its centre near the lower screen edge.
Renderable* addEarth(QovBase* scene, float cameraDepth);

// A value goes to `target` at `rate` (progress per second) along curve `type`, starting from
// where it is (the stored rate replaced, the transition restarted).
void easeTo(InterpolatedValue& value, float target, float rate, int32_t type);

// The current language's text of the id.
WString text(int32_t id);
// The current music fades to volume 0 over a second and is dropped as the current music.
void fadeOutMusic();

} // namespace story_scenery
