// The small menu widgets: the check box and its audio form, the paint-job swatches, and the
// framed panel with its title.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/AudioCheckBox.h"
#include "gui/CheckBox.h"
#include "gui/GUIpanel.h"
#include "gui/PaintjobSwatch.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "render/FrameSkin.h"
#include "screens/ContextMessageBox.h"

namespace {

int appliedCount = 0;
void countApply(int32_t w, int32_t h) {
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);
    ++appliedCount;
}

// What the locked swatch's box says: its message and its buttons.
WString boxMessage, boxFirst, boxSecond;
void recordBox(Context* screen) {
    auto* box = dynamic_cast<ContextMessageBox*>(screen);
    ASSERT_TRUE(box);
    boxMessage = box->message;
    boxFirst = box->firstCaption;
    boxSecond = box->secondCaption;
    delete box;
}

class MenuWidgetsTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        engine->pLanguage->setLanguage(0);
        appliedCount = 0;
        boxMessage.clear();
        services.onApply = countApply;
        services.onPush = recordBox;
    }
    void press(int pass, float x, float y) {
        script().mouseMove(pass, wx(x), wy(y));
        script().mouseButtonDown(pass + 1, wx(x), wy(y), 0);
        script().mouseButtonUp(pass + 2, wx(x), wy(y), 0);
    }
};

} // namespace

TEST_F(MenuWidgetsTest, ACheckBoxFlipsOnEachPressWhileHoveredAndEnabled) {
    bool value = false;
    auto* box = new CheckBox(0.0f, 0.0f, 0.0f, &value, u"Music", u"");
    screen->addChild(box);
    EXPECT_EQ(box->pSkin->width, 50.0f);
    press(0, 0, 0);
    step(), step();
    EXPECT_TRUE(value);
    EXPECT_TRUE(box->bClicked);
    step(), step();
    press(4, 0, 0);
    step(), step(), step();
    EXPECT_FALSE(value); // two presses: back where it was

    // Pressed elsewhere and moved onto the box while held: no flip.
    script().mouseMove(7, wx(200), wy(0));
    script().mouseButtonDown(8, wx(200), wy(0), 0);
    script().mouseMove(9, wx(0), wy(0));
    for (int i = 0; i < 4; ++i) step();
    EXPECT_FALSE(value);
    script().mouseButtonUp(11, wx(0), wy(0), 0);
    step(), step();

    box->bDisabled = true;
    press(13, 0, 0);
    for (int i = 0; i < 4; ++i) step();
    EXPECT_FALSE(value);
}

TEST_F(MenuWidgetsTest, AnAudioCheckBoxAppliesTheConfigurationWithoutAClick) {
    bool mute = false;
    auto* box = new AudioCheckBox(0.0f, 0.0f, 0.0f, &mute, u"Mute", u"");
    screen->addChild(box);
    press(0, 0, 0);
    step(), step();
    EXPECT_TRUE(mute);
    EXPECT_EQ(appliedCount, 1);
    EXPECT_FALSE(box->bClicked);
}

TEST_F(MenuWidgetsTest, SwatchesChooseOnThePressAndALockedOneShowsTheLockedMessage) {
    int32_t paint = 0;
    auto* first = new PaintjobSwatch(true, &paint, 1, nullptr, nullptr);
    auto* second = new PaintjobSwatch(true, &paint, 3, nullptr, nullptr);
    auto* locked = new PaintjobSwatch(false, &paint, 5, nullptr, nullptr);
    first->setPosition(-100.0f, 0.0f, 0.0f);
    second->setPosition(0.0f, 0.0f, 0.0f);
    locked->setPosition(100.0f, 0.0f, 0.0f);
    for (MenuItem* s : {static_cast<MenuItem*>(first), static_cast<MenuItem*>(second), static_cast<MenuItem*>(locked)})
        screen->addChild(s);
    EXPECT_EQ(first->pSkin->width, 48.0f);
    EXPECT_EQ(first->color, 0xff408040u);
    EXPECT_FALSE(first->bShadow);

    press(0, 0, 0);
    step(), step();
    EXPECT_EQ(paint, 3); // on the press itself
    EXPECT_FALSE(second->bClicked);
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(first->isSelected());

    step(), step();
    press(4, 100, 0);
    step(), step();
    EXPECT_EQ(paint, 3);
    EXPECT_EQ(boxMessage, WString(qov->pLanguage->get(TXT_FEATURELOCKED)));
    EXPECT_EQ(boxFirst, WString(qov->pLanguage->get(TXT_OK)));
    EXPECT_TRUE(boxSecond.empty());

    // The mark: a check on the chosen swatch only, a lock on the locked one whatever the value.
    paint = 5;
    const struct {
        PaintjobSwatch* swatch;
        int glyphs;
    } marks[] = {{first, 0}, {second, 0}, {locked, 1}};
    for (const auto& m : marks) {
        for (PaintjobSwatch* s : {first, second, locked}) s->bHidden = s != m.swatch;
        draw();
        EXPECT_EQ(drawnWith(u"fontMedium").draws, m.glyphs);
    }
    paint = 3;
    for (PaintjobSwatch* s : {first, second, locked}) s->bHidden = s != second;
    Texture* ship = texture(u"gui-minimal-generic"); // four skins: the middle one is skin 2
    second->silhouetteTexture = ship;
    draw();
    EXPECT_EQ(drawnWith(u"fontMedium").draws, 1);
    const auto* middle = static_cast<Quad*>(ship->skins[2].get());
    int silhouettes = 0;
    for (const plat::GfxCommand* c : plat::GraphicsRecorder::get().commandsOf(plat::GfxCommand::Kind::DrawPrimitive))
        if (c->handle == textureHandle(ship)) {
            ++silhouettes;
            ASSERT_FALSE(c->vertices.empty());
            EXPECT_FLOAT_EQ(std::min(c->vertices[0].u, c->vertices[1].u), middle->u0);
        }
    EXPECT_EQ(silhouettes, 1);
}

TEST_F(MenuWidgetsTest, APanelTitleStandsThirtyBelowTheTopEdge) {
    auto* plain = new GUIpanel(0.0f, 0.0f, 0.0f, 300.0f, 200.0f, false, u"Title");
    auto* alternate = new GUIpanel(0.0f, 0.0f, 0.0f, 300.0f, 200.0f, true, u"");
    screen->addChild(plain);
    EXPECT_EQ(static_cast<FrameSkin*>(plain->pSkin)->source, texture(u"gui-game-panel")->skins[0].get());
    EXPECT_EQ(static_cast<FrameSkin*>(alternate->pSkin)->source, texture(u"gui-game-panel")->skins[2].get());
    EXPECT_EQ(plain->pSkin->height, 200.0f);
    draw();
    const Drawn title = drawnWith(u"fontMedium");
    EXPECT_NEAR(title.centreY(), 70.0f, 0.51f);
    EXPECT_NEAR(title.centreX(), 0.0f, 0.51f);
    alternate->destroy();
}
