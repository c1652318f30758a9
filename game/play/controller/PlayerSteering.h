// The arithmetic of a player's steering, apart from the input it reads: the keyboard's
// acceleration and braking, the switch between pointer and keyboard steering, the kind of a
// new touch and the ship's normalised velocity. PlayerControls.cpp applies them each frame.
#pragma once

#include <cstdint>

#include "math/V3.h"

namespace player_steering {

// Keyboard acceleration in units per second squared of the sensitivity setting (0 to 4).
float keyboardAcceleration(int32_t sensitivity);
// One axis of the keyboard velocity after a frame: the held keys accelerate it, then it brakes
// towards 0 at half the acceleration without passing 0, and stays within +-maxSpeed.
float steerAxis(float v, bool negativeHeld, bool positiveHeld, float acceleration, float maxSpeed, float dt);
// Pointer steering after a frame: a keyboard or stick speed above 1 turns it off, a pointer
// press turns it on (also in the frame in which the keys turned it off).
bool updatePointerSteering(bool on, bool pointerPressed, const V3& keyboardVelocity, const V3& stick);
// Whether the pointer has woken since the keys last flew the ship: a resting pointer does not
// steer. It wakes when it moves or is pressed; the keys or a stick flying the ship (a speed
// above 1, as for the switch above) and a lost ship put it to rest, a press in the same frame
// waking it at once (a move does not: the keys win it).
bool updatePointerAwake(bool awake, bool pointerMoved, bool pointerPressed, const V3& keyboardVelocity,
                        const V3& stick, bool shipLost);
// The state a new touch at (x, y) takes from its distance to the touch buttons' centres
// (pause, missile, fire): missile 2, pause 1, fire 4 with a fire button, steering 3 when no
// touch steers yet, fire 4 for a second finger with two-finger firing, else 0.
int32_t classifyTouch(float x, float y, const float (&centres)[3][2], int32_t firingMethod, int32_t steeringTouches);
// A speed mapped from [-maxSpeed, maxSpeed] onto [-1, 1].
float normalisedSpeed(float delta, double dt, float maxSpeed);

} // namespace player_steering
