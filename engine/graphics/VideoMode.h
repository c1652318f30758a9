// One display size the adapter offers, with its aspect ratio when it is a known one; the
// graphics device keeps them sorted in its mode list, which the options screen shows.
#pragma once

#include <cstdint>

#include "object/QovBase.h"

class VideoMode : public QovBase {
public:
    // Sets the size and recognises the ratio (5:4, 4:3, 3:2, 16:10, 5:3, 16:9 or n:1 within
    // 0.01); without one, aspectX and aspectY are the width and height.
    VideoMode(int32_t width, int32_t height);

    int32_t width;
    int32_t height;
    int32_t aspectX;
    int32_t aspectY;
};
