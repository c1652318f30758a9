// A spark streak: its head shoots out along its direction and its tail follows faster, so the
// streak grows, then shrinks to nothing, where the spark ends itself.
#pragma once

#include "math/V3.h"
#include "render/Renderable.h"

class SparkParticle : public Renderable {
public:
    // A streak's way out: its direction, its length of travel and its turn.
    struct Course {
        V3 direction;
        float speed = 0.0f;
        float angle = 0.0f;
        float sine = 0.0f, cosine = 1.0f;
        static Course of(float speed, float angle);
    };

    SparkParticle(Skin* skin, float x, float y, float z, float speed, float angle, uint32_t colour, double rate);
    ~SparkParticle() override;

    // Where the head and the tail of a streak are after `elapsed` seconds at `rate`; false once
    // the tail has passed the head, where the spark ends.
    static bool streakAt(double elapsed, double rate, float speed, float& head, float& tail);
    // Takes another streak's course from the same start (a burst draws each of its streaks with
    // one spark in turn), then its place after `elapsed` seconds, as a tick there would.
    void takeCourse(const Course& course);
    void placeOnStreak(float head, float tail);

    void tick(double time, double dt) override;
    // A spark keeps its angle: its turn's sine and cosine are taken once, and the transform
    // (the skin's origin, the scale, the turn about z, the position) is written out entry by
    // entry, with the values the general product gives (at most a zero's sign differs). Any
    // other set-up (a pre- or post-transform, a scale mode, a turn about x or y) takes the
    // general path.
    void calcXform() override;

    V3 start;
    V3 direction;
    float speed = 0.0f;
    double rate = 1.0;

private:
    float turnedBy_ = 0.0f;
    float sine_ = 0.0f, cosine_ = 1.0f;
};
