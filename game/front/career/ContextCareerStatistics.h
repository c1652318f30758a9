// The career's statistics screen: twelve lines of the current profile's career record (score,
// flight time, missions, missiles, lives, keys and five percentages), caption beside value,
// read once when the screen is built; nothing on it can be changed.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "screens/ContextMenu.h"

class Stats;

class ContextCareerStatistics : public ContextMenu {
public:
    // The title, the back button and the twelve lines; deleted when popped. Without a current
    // profile the lines show an empty record.
    ContextCareerStatistics();
    ~ContextCareerStatistics() override;

    // One line: the caption in light green ending at x - 5 and the value in white starting at
    // x + 5, both vertically centred on y; mirrored in right-to-left reading.
    void addStatLine(float x, float y, float z, const WString& caption, const WString& value);

    // The twelve lines' captions and values, top to bottom, as the screen shows them.
    static void statLines(const Stats& stats, WString captions[12], WString values[12]);
};

// "hours:minutes:seconds" of whole seconds, two digits at least each; the hours are not
// limited. A time below zero, not a number or beyond 2^31 - 1 seconds (a damaged profile) is
// held at the nearest end.
WString formatFlightTime(double seconds);
// billions * 1,000,000,000 + remainder with the current language's thousands separator:
// "2,004,500,000" for (4,500,000, 2) in English. A remainder of a billion or more is carried
// into the billions, so no value is shown short of one.
WString formatLargeNumber(int32_t remainder, int32_t billions);
// part / total x 100 in single precision with two decimals and a percent sign ("37.50%");
// "0.00%" when the total is not above 0.
WString formatPercentage(int32_t part, int32_t total);
