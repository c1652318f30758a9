// The ice boss's layout images as every side reads them: the pixels of the skins of
// "bossIceLUT" at one pixel per art unit, decoded from the main data archive rather than taken
// from the drawn texture, so that a side that draws nothing (a headless server, the solo runs),
// a side with doubled art and a side with the plain art all build the same cubes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

struct IceLayoutSkin {
    int32_t width = 0;
    int32_t height = 0;
    // width x height ARGB pixels, rows from the top.
    std::vector<uint32_t> argb;
};

// The layout image's file in the archives.
inline constexpr const char16_t* kIceLayoutImage = u"gfx/iceBoss-LUT.tga";

// The layout skins in their order, read once and then kept in memory for the process's life.
// The archive is the plain-art one of the installed file manager's that holds the image (its
// ".hq2x" twin's name without the suffix), or "RaxVesperil.dat" in the working folder when no
// manager holds it (runs without the loading screen). Empty while neither can be read, and
// then tried again on the next call.
const std::vector<IceLayoutSkin>& iceLayoutSkins();

// The skins of the image in an archive, or none when the archive or the image is missing. The
// installed file manager reads them when it holds them from that archive (its directory is
// then not read again); otherwise a manager of its own reads the archive's directory.
std::vector<IceLayoutSkin> readIceLayoutSkins(const WString& archive);
