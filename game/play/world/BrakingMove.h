// A straight move that cruises and then brakes to a stop exactly at its end.
#pragma once

// The distance covered at time t (seconds) by a move over `distance` (either sign) at cruise
// `speed` that brakes at `deceleration` to a stop at its end; a move too short to reach the
// cruise speed brakes from the start at the speed that stops it there. `done` is set once the
// end is reached. A speed or deceleration <= 0 jumps to the end.
float calcBrakingMove(float distance, float speed, float deceleration, double t, bool& done);
