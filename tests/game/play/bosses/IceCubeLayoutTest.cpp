// The ice boss's cube layout against its worked examples: the alpha threshold and sizes, the
// checkerboard of a fully opaque rectangle, and where a cube sits on its part; its layout images
// read alike through the installed file manager and through a manager of their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "bosses/ice/IceCubeLayout.h"
#include "bosses/ice/IceLayoutImages.h"
#include "files/FileEngineState.h"
#include "files/FileManager.h"

TEST(IceCubeLayout, AlphaAboveSixtyFourMakesACubeSizedByIt) {
    EXPECT_EQ(iceCubeSize(64), 0.0f);
    EXPECT_FLOAT_EQ(iceCubeSize(65), 0.35f + 0.65f / 191.0f);
    EXPECT_FLOAT_EQ(iceCubeSize(255), 1.0f);
    // One considered pixel (x + y odd) of each alpha in a 2 x 1 image.
    for (const uint32_t alpha : {0u, 64u, 65u, 255u}) {
        const uint32_t pixels[2] = {0xff000000u, alpha << 24 | 0x00c8f0ffu};
        EXPECT_EQ(iceCubeLayout(pixels, 2, 1, 0, 0, 2, 1, 20.0f, 10.0f).size(), alpha > 64 ? 1u : 0u) << alpha;
    }
}

TEST(IceCubeLayout, AFullyOpaqueRectangleGivesEveryOtherPixel) {
    std::vector<uint32_t> image(6 * 6, 0xffffffffu);
    EXPECT_EQ(iceCubeLayout(image.data(), 6, 6, 1, 1, 5, 5, 40.0f, 40.0f).size(), 8u);
    // x0 + y0 even: the first cube is column x0 of row y0 + 1, at the part's left edge one row down.
    const auto spots = iceCubeLayout(image.data(), 6, 6, 2, 2, 6, 6, 40.0f, 80.0f);
    ASSERT_FALSE(spots.empty());
    EXPECT_FLOAT_EQ(spots.front().x, -20.0f + 40.0f * 1 / 4);
    EXPECT_FLOAT_EQ(spots.front().y, 40.0f);
    // Row y0, column x0 + 1 is considered first: find the cube of column x0 and row y0 + 1.
    bool found = false;
    for (const IceCubeSpot& s : spots) found = found || (s.x == -20.0f && s.y == 40.0f - 80.0f / 4);
    EXPECT_TRUE(found);
    // A rectangle reaching past the image reads only the image.
    EXPECT_EQ(iceCubeLayout(image.data(), 6, 6, 4, 4, 10, 10, 40.0f, 40.0f).size(), 2u);
}

// The installed manager that holds the images from the plain-art archive serves them (its
// directory is not read again); without it a manager of their own reads the same skins.
TEST(IceLayoutImages, TheInstalledManagersDirectoryServesTheSameSkins) {
    const WString archive = utf8ToWString(std::string(QOV_STANDIN_DATA) + "/RaxVesperil.dat");
    FileManager* previous = FileManager::installed();
    FileManager::install(nullptr);
    const std::vector<IceLayoutSkin> own = readIceLayoutSkins(archive);
    FileEngineState state;
    state.log = [](const std::string&, const WString&) {};
    FileManager files(state);
    files.useWad(archive);
    FileManager::install(&files);
    const std::vector<IceLayoutSkin> installed = readIceLayoutSkins(archive);
    FileManager::install(previous);
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(installed.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(installed[i].width, own[i].width) << i;
        EXPECT_EQ(installed[i].height, own[i].height) << i;
        EXPECT_EQ(installed[i].argb, own[i].argb) << i;
    }
}
