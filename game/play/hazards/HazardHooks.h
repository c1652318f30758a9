// What the hazards need from classes that are not part of the game yet or sit elsewhere: the
// enemy projectiles they fire, the satellites a safebox releases, and the server's pick of a
// random player. The projectile hooks are called inside bodies that run on every side, so a
// hook left null makes nothing anywhere and the sides still agree.
#pragma once

#include <cstdint>

class Enemy;
class GameObject;
class PlayerInfo;
class Sound;
class SoundGroup;

struct HazardHooks {
    // A bolt of its kind (3: the astronaut's green bolt, 5: the sphereship's), made and
    // registered, constructed at the point along the angle, post-replicated and added to the
    // enemy shot layer. Runs on every side.
    static void (*fireBolt)(int32_t kind, float x, float y, float z, float angle, float speed, float value,
                            uint32_t colour);
    // The two-coloured bolt of the bolt-firing saucer (kind 1), as fireBolt.
    static void (*fireLayeredBolt)(int32_t kind, float x, float y, float z, float angle, float speed, float value,
                                   uint32_t colourA, uint32_t colourB);
    // The blue tapering beam of the heavy saucer, owned by it, as fireBolt.
    static void (*fireTaperBeam)(Enemy* owner, float x, float y, float z, float angle, float taper, float rate,
                                 float ramp);
    // Server only: a satellite of the type (0-3) made, registered, launched from the point and
    // added to the satellite layer.
    static void (*releaseSatellite)(int32_t type, float x, float y, float z);
    // The push-back factor of an attacker that is a bullet; null or 0: not a bullet.
    static float (*bulletImpactFactor)(const GameObject* attacker);
};

namespace hazards {

// Server only: a player record picked with the shared local generator, or null without one.
PlayerInfo* randomPlayer();
// That player's ship, or null when there is no player or the player has no ship.
GameObject* randomPlayerShip();
// One sound of the group where resources are loaded, else null.
Sound* pick(SoundGroup* group);
// Display sides: pieces of a kind of debris (see DebrisEmitterByKind: 6 stone, 7 nut, screw or
// panel, 8 either glass) flying from the point and falling, each living about a second, linked
// into the effect layer; nothing where effects cannot be shown.
void showDebris(int32_t kind, int32_t count, float x, float y, float z, float direction, float spread, float speedMin,
                float speedMax, float sizeMin, float sizeMax);
// Display sides: panel fragments flying from the point, trailing smoke and fire puffs whose
// colours run smoke from/to, fire A from/to, fire B from/to; into the effect layer.
void showFragments(int32_t count, float x, float y, float z, float direction, float spread, float speedMin,
                   float speedMax, float sizeMin, float sizeMax, const uint32_t (&colours)[6], double flightTime,
                   double puffInterval);

} // namespace hazards
