// A bonus notice of the HUD.
#include "hud/BonusNotice.h"

#include <algorithm>

#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "render/DrawFunctions.h"

BonusNotice::BonusNotice(const WString& title, const WString& detail, uint32_t colour)
    : title(title), detail(detail), colour(colour) {
    titleFont = findGameResource<FontQuad>(u"fontSmall");
    detailFont = findGameResource<FontQuad>(u"fontTiny");
}

void BonusNotice::tick(double, double dt) { timeShown += dt; }

float BonusNotice::slideProgress() const {
    return static_cast<float>(std::clamp(timeShown / kSlideTime, 0.0, 1.0));
}

void BonusNotice::render() {
    if (bHidden) return;
    // Eased in: fast at first, settling at the anchor.
    const float p = slideProgress();
    const float shift = (1.0f - p) * (1.0f - p) * (kWidth + 20.0f);
    const float x = anchor.x - shift, y = anchor.y;
    drawFilledRect(DrawRect{x, y + kHeight * 0.5f, x + kWidth, y - kHeight * 0.5f}, colour);
    // Text is opaque white on the band; the detail under the title.
    const uint32_t textColour = 0xFFFFFFFFu;
    if (titleFont) titleFont->drawTextAt(x + 6.0f, y + 4.0f, anchor.z, textColour, 2 | 16, title);
    if (detailFont && !detail.empty())
        detailFont->drawTextAt(x + 6.0f, y - 7.0f, anchor.z, textColour, 2 | 16, detail);
}
