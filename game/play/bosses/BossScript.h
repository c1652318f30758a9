// What the bosses' scripts share: the visible area they lay their flights out in, the test of
// a Navigator with nothing queued, the script's state in their replication, and the entry of
// a state from a table of entry functions (one per state; a null row enters nothing).
#pragma once

#include <cstdint>

class Enemy;
class MeshSkin;
class Navigator;
struct V3;
class Packet;
class QovBase;

namespace boss_script {

// The running game's visible area (left, top, right, bottom), zeros without a game.
void visibleArea(float (&area)[4]);
float visibleHeight();
// Whether a Navigator has no command queued (a finished base command does not count); true
// without one.
bool queueEmpty(const Navigator* navigator);
// The state, the next state (integers) and the time in state (a half), after an object's own
// fields.
void serializeScriptState(Packet* packet, QovBase& object);
// A bright colour of the local generator (a tint that may differ between sides): one to three
// full channels, the others dim.
uint32_t brightColour();
// Server: a satellite at the point, its kind drawn from the local generator (a server's
// choice; the satellite reaches the clients with its creation).
void dropSatellite(float x, float y);
// Every side, after a boss's death: every enemy shot in play goes, and the server drops its
// satellite where the boss was.
void clearShotsAndDropSatellite(Enemy* boss);
// A deformable body back to its undeformed columns (both radius factors 1, no offsets).
void resetColumns(MeshSkin& mesh);
// Whether an attack call from a peer may run: a finite point and a known kind.
bool attackAcceptable(float x, float y, int32_t kind, int32_t kinds);
// Whether local effects are made here: a side that shows the game, with loaded resources.
bool showsEffects();
// Display sides: a flickering flare of the named sprite at the point, fading from the
// intensity at the rate per second, in the effect layer.
void showFlare(const char16_t* sprite, const V3& at, uint32_t colour, float intensity, double rate);

// Runs the entry of the object's state from its table.
template <class T, int32_t N> void enterState(T* object, void (T::*const (&table)[N])(), int32_t state) {
    if (state < 0 || state >= N) return;
    if (const auto entry = table[state]) (object->*entry)();
}

} // namespace boss_script
