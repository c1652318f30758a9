// The shared fonts' cache textures made ahead: once the loading ends, the screens' following
// ticks make the first cache texture of each font that draws through its cache, one a tick,
// so that the menus' first texts find their rows ready; a font that draws without a cache
// gets none, and the first string drawn takes the first row of the texture made ahead. On the
// loaded stand-in data set through the OpenGL backend, as the program draws; skipped only where
// no GL driver can start.
#include <gtest/gtest.h>

#include <cstdint>

#include "GamePictureFixture.h"
#include "font/FontCache.h"
#include "font/FontCacheEntry.h"
#include "font/FontQuad.h"
#include "screens/ContextManager.h"
#include "services/GameServices.h"

namespace {

int32_t cacheTextures(const FontQuad& font) { return font.pCache ? font.pCache->textureList.countChildren() : 0; }

int32_t allCacheTextures() {
    int32_t count = 0;
    for (int slot = 0; slot < FONT_COUNT; ++slot)
        if (const FontQuad* font = gameServices().font(GameFont(slot))) count += cacheTextures(*font);
    return count;
}

class FontCachesAheadTest : public GamePictureFixture {
protected:
    FontCachesAheadTest() : GamePictureFixture(800, 600, 1.0 / 60.0) {}
};

TEST_F(FontCachesAheadTest, TheScreensTicksMakeEachCachedFontsFirstTextureOneATick) {
    installGameInDataFolder();
    if (HasFatalFailure()) return;
    const int32_t before = allCacheTextures();
    for (int tick = 1; tick <= FONT_COUNT + 1; ++tick) {
        manager().managedTick(0.0, 1.0 / 60.0);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_LE(allCacheTextures(), before + tick) << "more than one texture in tick " << tick;
    }
    for (int slot = 0; slot < FONT_COUNT; ++slot) {
        const FontQuad* font = gameServices().font(GameFont(slot));
        ASSERT_NE(font, nullptr) << "font " << slot;
        EXPECT_EQ(cacheTextures(*font), font->bUseCache ? 1 : 0) << "font " << slot;
    }
    // A menu's first string takes the texture's first row; the cache makes no other texture.
    FontQuad* font = gameServices().font(FONT_SMALL);
    const FontCacheEntry* row = font->getCachedText(u"Starting planet");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->creationIndex, 0u);
    EXPECT_EQ(cacheTextures(*font), 1);
    // Made once: later ticks make no more, also for a cache emptied since.
    font->pCache->purge();
    manager().managedTick(0.0, 1.0 / 60.0);
    EXPECT_EQ(cacheTextures(*font), 0);
}

} // namespace
