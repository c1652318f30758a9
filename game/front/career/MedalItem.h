// One medal on a page of the career medals screen: up to three drawn copies of the medal (one
// per award, the later ones smaller and darker behind the first), a dark silhouette when it
// was never awarded, a count under it from two awards on, and, while the camera is close, a
// hover that enlarges it and shows its name and hint at the bottom of the page.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"
#include "render/Renderable.h"
#include "screens/NavigableItem.h"

class FontQuad;

// The colour with its red, green and blue bytes each times `factor` (truncated, low eight
// bits kept); alpha unchanged. Writes the result into `colour` and returns it.
uint32_t scaleColorRGB(uint32_t& colour, float factor);

class MedalItem : public Renderable, public NavigableItem {
public:
    static constexpr int32_t kMaxCopies = 3;

    // Skin medalIndex + skinOffset of "medals", at the page origin plus the offset (its y
    // times 0.8), with the number of times it was awarded.
    MedalItem(int32_t medalIndex, int32_t skinOffset, float pageX, float pageY, float pageZ, float offsetX,
              float offsetY, float offsetZ, int32_t count);
    ~MedalItem() override;

    // The silhouette's colour, the hover while zoomed in, and the scale it gives.
    void tick(double time, double dt) override;
    // The copies; with full hover the name and hint; from two awards the count.
    void render() override;
    // Also hands the item's matrix to the copies, which follow its place and scale.
    void updateVisuals() override;

    V3 getNavigationPoint(int32_t index) override;
    bool isNavigationHidden() override { return bHidden; }

    bool bSelectable = false;
    V3 pageOrigin;
    WString name;
    WString hint;
    int32_t medalIndex;
    double hoverAmount = 0.0;
    int32_t count;

private:
    FontQuad* mediumFont_ = nullptr;
    FontQuad* smallFont_ = nullptr;
};
