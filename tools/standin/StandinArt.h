// The stand-in pictures: for each kind of texture, where its skins lie and how each skin is
// drawn. Nothing here writes letters or digits into an image.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ArtKind.h"
#include "Canvas.h"

// Where `count` skins of one texture lie, in art units (pixels at hq2x=1): a grid of equal
// cells, `columns` wide. The skin's origin moves by (originX, originY) art units.
struct ArtLayout {
    int cellWidth = 32, cellHeight = 32, columns = 1;
    int originX = 0, originY = 0;
    // Above 0: skin 0 is a strip as wide as the sheet and this high, the others in the cells
    // below it.
    int stripHeight = 0;
    // Skins of their own sizes where a sheet's pictures play different parts (a boss's legs,
    // arm strip and shots): (width, height) of skin k, each at most the cell; the rest fill it.
    std::vector<std::pair<int, int>> skinSizes;
};
ArtLayout artLayout(ArtKind kind, const std::string& name, bool opaque, int count);

// How many skins a texture gets: the fewest the loading step asks for, or more where the
// texture's role shows a motion through its skins (the fan's blades turn through theirs, its
// last skin being the glow).
int artSkinCount(ArtKind kind, const std::string& name, int fewest);

// Paints skin k of `count` into the cell (x, y, w, h) of the canvas, in pixels; the canvas is
// clipped to the cell. `opaque` textures (JPEG) must cover every pixel.
struct Cell {
    float x, y, w, h;
};
void paintSkin(Canvas& canvas, ArtKind kind, const std::string& name, bool opaque, int k, int count, const Cell& cell);

// A font's symbol glyph (codes 0 to 31: the check mark, the cross, the four arrows, back,
// next and so on), white on transparent, inside the cell.
void paintSymbol(Canvas& canvas, int code, const Cell& cell);
