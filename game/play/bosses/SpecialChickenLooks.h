// What the chicken bosses (the special-forces, the special-needs and the emperor chicken) share
// of their looks: the breathing body on its bob, the bending arms cut from their limb sheet, the pain
// that makes them flinch, feathers shed by hits and the burst of their deaths. Everything here
// is drawn on the display sides only; the server keeps the bob and the breathing scale so that
// its circles follow the body as every side sees it.
#pragma once

#include <cstdint>

#include "math/V3.h"

class Renderable;
class Skin;
class Texture;

namespace special_chicken {

// The arms swing from -pi/4 to 5 pi/16 over a bob period.
constexpr float kArmSwing = 1.7671459f; // 9 pi / 16
constexpr float kArmRest = 0.7853982f;  // pi / 4
// A second hit sheds feathers only this long after the last burst.
constexpr double kFeatherGap = 0.1;
// The bob's period is 2 s; the body sits this far below and above the Navigator's point.
constexpr float kBobRate = 0.5f;
constexpr float kBobHeight = 16.0f;

// The next bob phase after dt (wrapped into [0, 1)).
float nextBobPhase(float phase, double dt);
// The breathing factor k of the scale (size x k, size / k) at cos c of the bob with a pain level.
float breath(float c, float pain);
// The arm bend without the tremble at cos c of the bob: -pi/4 at the top, 5 pi/16 at the bottom.
float armBend(float c);
// The tremble a hurt chicken's arms add: 0.25 x pain x cos(64 t).
float tremble(float pain, double time);

// An arm part: a bending strip cut from the limb sheet's skin, bent from the middle of its
// left edge (the chicken's centre); 16 segments at High detail, 8 at Low. The part owns it.
// Nothing without the skin (runs without resources).
void makeArm(Renderable& arm, Skin* limbSkin);
// Bends an arm made by makeArm.
void bendArm(Renderable& arm, float bend);
// Releases a skin a part owns (the arms' strips, the jelly mesh).
void releaseOwnedSkin(Renderable& part);
// Shows a skin on a part when it is not shown yet.
void showSkin(Renderable& part, Skin* skin);
// The head frame of a texture's skins by index (clamped to the list), or null.
Skin* frame(Texture* frames, int32_t index);
int32_t frameCount(Texture* frames);

// A burst of 0 to 2 feathers (0 or 1 at Low detail) from a hit, flying back from the boss at
// `at`, when `now` lies more than kFeatherGap past the last burst (which then becomes now).
void shedFeathers(double now, double& lastBurst, const V3& hit, const V3& at);
// The falling feathers of a death: 20 at High detail, none at Low.
void deathFeathers(const V3& at, float size);
// The ring of a death behind the enemies: the skin, its band width factor and colour, largest
// radius 500 x size, the inner edge's lag, growing over 2 s at a random turn.
void deathRing(const char16_t* skin, int32_t widthFactor, uint32_t colour, const V3& at, float size, double lag);
// A big flickering flare at the point, with intensity and colour, rate 4.
void deathFlare(const V3& at, uint32_t colour, float intensity);
// The contracting ring of a wind-up: "ringD:0" of width 3, 500 x size, lag 0.15, reversed and
// eased, at the rate given, behind the enemies.
void windUpRing(const V3& at, uint32_t colour, float size, double rate);

} // namespace special_chicken
