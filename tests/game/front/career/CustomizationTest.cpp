// The paint shop over the loaded game object: the locks its buttons and swatches take from the
// extras, the swatch sets and their grid, what a chosen swatch and Default write into the
// profile's paint record, and the preview ship that shows the record and tilts to and fro.
#include <gtest/gtest.h>

#include <vector>

#include "LoadedFrontendFixture.h"
#include "career/ContextCustomization.h"
#include "gui/MenuButton.h"
#include "gui/PaintjobSwatch.h"
#include "gui/ValueSwatch.h"
#include "persistence/ProfileData.h"
#include "player/SpaceshipBody.h"
#include "screens/ContextMessageBox.h"

namespace {

class CustomizationTest : public LoadedFrontendFixture {
protected:
    void SetUp() override {
        LoadedFrontendFixture::SetUp();
        if (HasFatalFailure()) return;
        global->profiles.createProfile(u"Tester");
    }
    ProfileData& profile() { return global->profiles.getCurrentProfile(); }
    uint32_t* words() { return profile().paint.words; }
    static std::vector<ColorSwatch*> swatches(ContextCustomization* screen) {
        std::vector<ColorSwatch*> out;
        for (BasicLink* c = screen->swatches->firstChild; c; c = c->next) out.push_back(static_cast<ColorSwatch*>(c));
        return out;
    }
    std::vector<ColorSwatch*> press(ContextCustomization* screen, MenuButton* button) {
        button->bClicked = true;
        frame();
        return swatches(screen);
    }
};

TEST_F(CustomizationTest, SwatchSetsFillTheGridAndWriteTheirField) {
    auto* screen = open<ContextCustomization>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(swatches(screen).empty()) << "no set before a button";

    // The body colours: six rows of the shaded hues, then the greys; columns at x = 111 to 361.
    std::vector<ColorSwatch*> set = press(screen, screen->bodyColorButton);
    ASSERT_EQ(set.size(), 42u);
    for (size_t i = 0; i < set.size(); ++i) {
        EXPECT_EQ(set[i]->position.x, 111.0f + 50.0f * float(i % 6)) << i;
        EXPECT_EQ(set[i]->position.y, 125.0f - 50.0f * float(i / 6)) << i;
        EXPECT_TRUE(set[i]->bAvailable);
    }
    const uint32_t expected[] = {0xFF7F0000, 0xFF7F003F, 0xFF7F007F, 0xFF3F007F, 0xFF00007F, 0xFF003F7F,
                                 0xFFFF0000, 0xFFFF007F, 0xFFFF00FF, 0xFF7F00FF, 0xFF0000FF, 0xFF007FFF};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(set[i]->color, expected[i]) << i;
    EXPECT_EQ(set[18]->color, 0xFF007F7Fu) << "the second half begins on row four";
    EXPECT_EQ(set[35]->color, 0xFFFFBF7Fu);
    EXPECT_EQ(set[36]->color, 0xFF202020u);
    EXPECT_EQ(set[41]->color, 0xFFC0C0C0u);

    const struct {
        MenuButton* ContextCustomization::*button;
        size_t count;
        uint32_t first, last;
    } sets[] = {
        {&ContextCustomization::cockpitColorButton, 30, 0xFFFF0000, 0xFFC0C0C0},
        {&ContextCustomization::exhaustColor1Button, 24, 0xFFFF0000, 0xFFFF3F00},
        {&ContextCustomization::exhaustColor2Button, 26, 0xFFFF0000, 0xFFFFFFFF},
        {&ContextCustomization::specularButton, 5, 0xFF000000, 0xFFFFFFFF},
    };
    for (const auto& s : sets) {
        set = press(screen, screen->*s.button);
        ASSERT_EQ(set.size(), s.count);
        EXPECT_EQ(set.front()->color, s.first);
        EXPECT_EQ(set.back()->color, s.last);
        EXPECT_EQ(set.front()->position.x, 111.0f) << "each set starts the grid anew";
    }
    set = press(screen, screen->cockpitColorButton);
    EXPECT_EQ(set[12]->color, 0xFF00FFFFu);
    EXPECT_EQ(set[27]->color, 0xFF808080u);
    // A chosen swatch writes its field at once; the check mark follows the field.
    set[5]->onClicked();
    EXPECT_EQ(words()[1], 0xFFBF00FFu);
    EXPECT_TRUE(set[5]->isSelected());
    EXPECT_FALSE(set[4]->isSelected());
}

TEST_F(CustomizationTest, LockedChoicesWaitForTheirExtras) {
    profile().extrasEnabled[ProfileData::UNLOCKABLECUSTOMIZATION_PODS] = 1;
    auto* screen = open<ContextCustomization>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fuselageColorButton->caption.substr(0, 2), u"\x000E ");
    EXPECT_EQ(screen->fuselagePaintjobButton->caption.substr(0, 2), u"\x000E ");
    EXPECT_EQ(screen->specularButton->caption.substr(0, 2), u"\x000E ");
    EXPECT_NE(screen->podsColorButton->caption.substr(0, 1), u"\x000E") << "its extra is on";
    EXPECT_NE(screen->bodyColorButton->caption.substr(0, 1), u"\x000E") << "never locked";

    const uint32_t before = words()[2];
    std::vector<ColorSwatch*> set = press(screen, screen->fuselagePaintjobButton);
    ASSERT_EQ(set.size(), 5u) << "a locked button still opens its set";
    for (ColorSwatch* s : set) EXPECT_FALSE(s->bAvailable);
    EXPECT_NE(dynamic_cast<PaintjobSwatch*>(set[0]), nullptr);
    // Choosing a locked swatch stores nothing and says why.
    pressAt(screen, set[3]->position.x, set[3]->position.y);
    frame();
    releasePointers();
    frame();
    EXPECT_EQ(words()[2], before);
    EXPECT_NE(dynamic_cast<ContextMessageBox*>(top()), nullptr) << "the feature-locked box";
    top()->closing = true;
    frame();

    set = press(screen, screen->podsPaintjobButton);
    ASSERT_EQ(set.size(), 4u);
    for (ColorSwatch* s : set) EXPECT_TRUE(s->bAvailable);
    set[3]->onClicked();
    EXPECT_EQ(words()[4], 3u);
}

TEST_F(CustomizationTest, DefaultAsksFirstThenRestoresTheWholeRecord) {
    for (int i = 0; i < 12; ++i) words()[i] = 1;
    auto* screen = open<ContextCustomization>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->defaultButton->confirmText.empty());
    screen->defaultButton->bClicked = true; // as the button reports it after YES
    frame();
    SpaceshipCustomizationData defaults;
    defaults.setDefaults();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(words()[i], defaults.words[i]) << i;
}

TEST_F(CustomizationTest, ThePreviewTiltsAndWearsTheProfilesOwnPaint) {
    const struct {
        double time;
        float tilt;
    } tilts[] = {{0.0, -1.0f}, {1.0, 0.0f}, {2.0, 1.0f}, {3.0, 0.0f}, {4.0, -1.0f}, {9.0, 0.0f}};
    for (const auto& t : tilts) EXPECT_FLOAT_EQ(ContextCustomization::previewTilt(t.time), t.tilt) << t.time;

    profile().extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_GOLD] = 1; // never shown here
    words()[3] = 0xFF123456;
    words()[2] = 3;
    words()[4] = 0;
    words()[6] = 4;
    auto* screen = open<ContextCustomization>();
    ASSERT_NE(screen, nullptr);
    SpaceshipBody* ship = screen->preview;
    EXPECT_FLOAT_EQ(ship->rotation.z, 1.5707964f);
    const struct {
        uint32_t opacity, specular;
        uint32_t fuselage, shine;
    } levels[] = {
        {0, 0, 0x20123456, 0x00FFFFFF}, {1, 1, 0x57123456, 0x30FFFFFF}, {2, 2, 0x8F123456, 0x60FFFFFF},
        {3, 3, 0xC7123456, 0x90FFFFFF}, {4, 4, 0xFF123456, 0xBFFFFFFF},
    };
    for (const auto& l : levels) {
        words()[SpaceshipCustomizationData::INTENSITY] = l.opacity;
        words()[SpaceshipCustomizationData::SPECULAR] = l.specular;
        frame();
        EXPECT_EQ(ship->layerColours[SpaceshipBody::LAYER_FUSELAGE], l.fuselage) << l.opacity;
        EXPECT_EQ(ship->layerColours[SpaceshipBody::LAYER_SHINE1], l.shine) << l.specular;
        EXPECT_EQ(ship->layerColours[SpaceshipBody::LAYER_SHINE2], l.shine) << l.specular;
    }
    EXPECT_EQ(ship->layerColours[SpaceshipBody::LAYER_BODY], 0xFF8A8883u) << "the profile's, not the gold preset";
    EXPECT_EQ(ship->paintjobs[0], 3);
    EXPECT_EQ(ship->paintjobs[1], 0);
    EXPECT_EQ(ship->paintjobs[2], 4);
    EXPECT_NE(ship->paintjobSkins[0], nullptr);
    words()[6] = 1;
    frame();
    EXPECT_EQ(ship->paintjobs[2], 1) << "a new paint job shows in the next frame";
}

} // namespace
