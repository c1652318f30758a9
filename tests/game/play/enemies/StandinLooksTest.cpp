// The stand-in pictures of the game's creatures and effects, read back from the textures the
// loaded data set gives the recording device: a chick's eyes come from its eye sheet alone (the
// body sheets carry none, so a chick shows one pair), and the sparks that the guns' muzzles and
// the barriers throw look the same whichever way they fly (the particles are not turned to
// their heading: a streak would fly sideways); the HUD's bottom panels let the field show through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "LoadedGameFixture.h"
#include "base/Text.h"
#include "fx/GameResources.h"
#include "plat/GraphicsRecorder.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

class StandinLooksTest : public LoadedGameFixture {
protected:
    // The skin's pixels (ARGB rows from the top) and its size; empty without a CPU copy.
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint32_t> argb;
        uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(w) + size_t(x)]; }
    };
    static Picture pictureOf(const char16_t* name) {
        Picture p;
        auto* quad = findGameResource<Quad>(name);
        if (!quad || !quad->texture) return p;
        quad->texture->apply();
        const std::vector<uint32_t>* pixels =
            plat::GraphicsRecorder::get().texturePixels(plat::GraphicsRecorder::handleOf(quad->texture->dxTexture.get()));
        const int tw = quad->texture->width, th = quad->texture->height;
        if (!pixels || pixels->size() < size_t(tw) * size_t(th)) return p;
        const int x0 = int(std::lround(quad->u0 * float(tw))), x1 = int(std::lround(quad->u1 * float(tw)));
        const int y0 = int(std::lround(quad->v0 * float(th))), y1 = int(std::lround(quad->v1 * float(th)));
        p.w = x1 - x0, p.h = y1 - y0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) p.argb.push_back((*pixels)[size_t(y) * size_t(tw) + size_t(x)]);
        return p;
    }
    // Opaque pixels nearly black: the pupils of an eye.
    static int pupils(const Picture& p) {
        int n = 0;
        for (uint32_t c : p.argb)
            if ((c >> 24) > 200 && ((c >> 16) & 0xFF) < 48 && ((c >> 8) & 0xFF) < 48 && (c & 0xFF) < 48) ++n;
        return n;
    }
};

TEST_F(StandinLooksTest, AChickShowsOnePairOfEyes) {
    loadGame();
    const Picture eyes = pictureOf(u"chickEyes:0");
    ASSERT_FALSE(eyes.argb.empty());
    EXPECT_GT(pupils(eyes), 4) << "the eye sheet has its pupils";
    for (const char16_t* body : {u"chick:0", u"chickScuba:0", u"chickFrozen:0"}) {
        SCOPED_TRACE(wstringToUtf8(body));
        const Picture p = pictureOf(body);
        ASSERT_FALSE(p.argb.empty());
        EXPECT_EQ(pupils(p), 0) << "the body sheet draws no eyes of its own";
    }
}

TEST_F(StandinLooksTest, SparksLookTheSameTurnedByAQuarter) {
    loadGame();
    for (const char16_t* name : {u"sparkB:0", u"sparkB:1", u"sparkB:2", u"sparkB:3", u"spark:0", u"spark:1"}) {
        SCOPED_TRACE(wstringToUtf8(name));
        const Picture p = pictureOf(name);
        ASSERT_FALSE(p.argb.empty());
        ASSERT_EQ(p.w, p.h);
        // The alpha that moves when the picture is turned by a quarter, against the alpha there is.
        double moved = 0.0, total = 0.0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const int a = int(p.at(x, y) >> 24), b = int(p.at(y, p.w - 1 - x) >> 24);
                moved += std::abs(a - b);
                total += a;
            }
        ASSERT_GT(total, 0.0);
        EXPECT_LT(moved / total, 0.2);
    }
}

// The HUD's bottom panels lie over the play field where the ship flies along the bottom: most of
// each is see-through enough for the ship under it to show.
TEST_F(StandinLooksTest, TheHudsPanelsLetTheFieldShowThrough) {
    loadGame();
    for (const char16_t* name : {u"hud:1", u"hud:2"}) {
        SCOPED_TRACE(wstringToUtf8(name));
        const Picture p = pictureOf(name);
        ASSERT_FALSE(p.argb.empty());
        std::vector<int> alphas;
        for (uint32_t c : p.argb)
            if ((c >> 24) > 0) alphas.push_back(int(c >> 24));
        ASSERT_FALSE(alphas.empty());
        std::nth_element(alphas.begin(), alphas.begin() + alphas.size() / 2, alphas.end());
        EXPECT_LE(alphas[alphas.size() / 2], 128) << "the median opacity of the panel";
    }
}

} // namespace
