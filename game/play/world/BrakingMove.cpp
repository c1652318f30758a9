// Cruise-and-brake moves.
#include "world/BrakingMove.h"

#include <algorithm>
#include <cmath>

float calcBrakingMove(float distance, float speed, float deceleration, double t, bool& done) {
    const double s = std::fabs(double(distance));
    const double sign = distance < 0.0f ? -1.0 : 1.0;
    done = false;
    if (s <= 0.0 || speed <= 0.0f || deceleration <= 0.0f) {
        done = true;
        return distance;
    }
    const double a = deceleration;
    double v = speed;
    const double brakeDistance = v * v / (2.0 * a);
    double cruiseTime = 0.0;
    if (s <= brakeDistance) {
        v = std::sqrt(2.0 * a * s);
    } else {
        cruiseTime = (s - brakeDistance) / v;
    }
    const double tt = std::max(0.0, t);
    double moved;
    if (tt <= cruiseTime) {
        moved = v * tt;
    } else {
        const double tb = std::min(tt - cruiseTime, v / a);
        moved = v * cruiseTime + v * tb - 0.5 * a * tb * tb;
    }
    if (moved >= s - 1e-6 || tt >= cruiseTime + v / a) {
        done = true;
        moved = s;
    }
    return float(sign * std::min(moved, s));
}
