// Presentation held to the refresh rate where the driver swaps without waiting.
#include "plat/detail/RetracePacer.h"

#include <gtest/gtest.h>

namespace {

using plat::detail::RetracePacer;
using std::chrono::milliseconds;

TEST(RetracePacer, EachFrameIsShownAtTheFirstUnusedRetrace) {
    RetracePacer pacer(100); // a retrace every 10 ms
    ASSERT_EQ(pacer.period(), milliseconds(10));
    const RetracePacer::Clock::time_point start{milliseconds(1000)};
    struct Case {
        int presentedAt, shownAt; // ms after start
    } cases[] = {
        {0, 0},             // the first frame at once
        {1, 10},            // a quick frame waits for the next retrace
        {12, 20},           // one retrace per frame, even when the frame comes after the last one
        {20, 30}, {45, 50}, // retraces 40 went by unused: the next one, not a burst to catch up
        {50, 60}, {60, 70},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pacer.due(start + milliseconds(c.presentedAt)), start + milliseconds(c.shownAt)) << c.presentedAt;
}

TEST(RetracePacer, AnUnknownRefreshRateCountsAsSixtyHertz) {
    for (int rate : {0, -5}) EXPECT_EQ(RetracePacer(rate).period(), RetracePacer(60).period()) << rate;
}

} // namespace
