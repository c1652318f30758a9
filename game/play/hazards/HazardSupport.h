// What the hazards share: the server's pick of a random player and its ship, sounds picked
// from a group, and the debris and fragment effects of their deaths.
#pragma once

#include <cstdint>

class GameObject;
class PlayerInfo;
class Sound;
class SoundGroup;
class Texture;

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

// The frame of the sheet for a damage stage (its last frame for any later stage) becomes the
// object's look; nothing without frames.
void showStageFrame(GameObject& object, Texture* sheet, int32_t stage);
// Display sides: a metal hull breaking into its next damage stage, nuts and panels flying up
// with a clang.
void metalHullBreaks(GameObject& object);

} // namespace hazards
