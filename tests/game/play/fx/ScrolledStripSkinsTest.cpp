// The strips that lay a texture's width along their length and scroll it (the fence's beam, the
// electricity arcs, the strikes' warning lines, the beam weapons, the enemies' wedges) on the
// generated data set: each scrolls its picture by shares of the texture's width, so the picture
// must span that whole width; a picture in a small cell of a shared sheet would scroll its
// neighbours (or nothing) into the strip.
#include <gtest/gtest.h>

#include "LoadedGameFixture.h"
#include "base/Text.h"
#include "fx/GameResources.h"
#include "render/Quad.h"

namespace {

class ScrolledStripSkinsTest : public LoadedGameFixture {};

TEST_F(ScrolledStripSkinsTest, EveryScrolledStripsPictureSpansItsTexturesWidth) {
    loadGame();
    for (const char16_t* name : {u"electroBeam1:1", u"electroBeam1:2", u"electroBeam1:3", u"electroBeam1:4",
                                 u"electroBeam5:0", u"warningBeam:0", u"lightning:0", u"crazyBeam:0",
                                 u"taperBeamGold:0", u"taperBeamBlue:0", u"taperBeamPink:0"}) {
        SCOPED_TRACE(wstringToUtf8(name));
        auto* picture = findGameResource<Quad>(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_NEAR(picture->u0, 0.0f, 1e-4f);
        EXPECT_NEAR(picture->u1, 1.0f, 1e-4f);
    }
}

} // namespace
