// The main menu's layout in both reading orders, the greeting's hover area, and the screens
// its buttons push.
#include <gtest/gtest.h>

#include <vector>

#include "FrontSceneFixture.h"
#include "PatchedLanguage.h"
#include "frontend/ContextCredits.h"
#include "frontend/ContextMainMenu.h"
#include "frontend/ContextOptions.h"
#include "frontend/PlayerItem.h"
#include "gui/BackButton.h"
#include "gui/MenuButton.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "scene/TitleLogo.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

namespace {

std::vector<Context*> pushed;

class ContextMainMenuTest : public FrontSceneFixture {
protected:
    void SetUp() override {
        FrontSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        font(u"fontLarge");
        spriteTexture(u"logo", 1);
        spriteTexture(u"logoTwirl", 1);
        spriteTexture(u"starfieldRax", 1);
        engine->pLanguage->setLanguage(0);
        pushed.clear();
        services.onPush = [](Context* screen) { pushed.push_back(screen); };
    }
    void TearDown() override {
        for (Context* screen : pushed) delete screen;
        pushed.clear();
        engine->pLanguage->setLanguage(0);
        setReadingOrderConstants(false);
        FrontSceneFixture::TearDown();
    }
    ContextMainMenu* showMenu() {
        delete screen;
        auto* menu = new ContextMainMenu();
        screen = menu;
        return menu;
    }
    template <class T> static T* childOf(Context& menu) {
        for (BasicLink* node = menu.firstChild; node; node = node->next)
            if (auto* found = dynamic_cast<T*>(node)) return found;
        return nullptr;
    }
};

} // namespace

TEST_F(ContextMainMenuTest, TheItemsStandUnderTheLogoAndQuitSitsInTheLowerLeadingCorner) {
    struct Case {
        bool rightToLeft;
        float quitX; // 80 - (400 + 25 - 40), mirrored right to left
    } cases[] = {{false, -305.0f}, {true, 305.0f}};
    PatchedSource patched;
    patched.set(1, TXT_LANGUAGEREADINGORDER, u"RTL");
    engine->pLanguage = std::make_unique<Language>(patched.get(), WString(), nullptr);
    for (const Case& c : cases) {
        engine->pLanguage->setLanguage(c.rightToLeft ? 1 : 0);
        ContextMainMenu* menu = showMenu();
        EXPECT_TRUE(menu->deleteOnPop);
        EXPECT_TRUE(menu->confirmOnEscape);
        auto* logo = childOf<TitleLogo>(*menu);
        ASSERT_NE(logo, nullptr);
        EXPECT_FLOAT_EQ(logo->scale.x, 0.75f);
        EXPECT_FLOAT_EQ(logo->position.y, 130.0f);
        ASSERT_NE(childOf<PlayerItem>(*menu), nullptr);
        struct Row {
            MenuButton* button;
            int32_t text;
            float y;
        } rows[] = {{menu->startButton, TXT_STARTGAME, -50.0f},
                    {menu->highscoresButton, TXT_HIGHSCORES, -100.0f},
                    {menu->optionsButton, TXT_OPTIONSDOTS, -150.0f},
                    {menu->creditsButton, TXT_CREDITS, -200.0f}};
        for (const Row& row : rows) {
            EXPECT_EQ(row.button->caption, WString(engine->pLanguage->get(row.text)));
            EXPECT_EQ(row.button->position.x, 0.0f);
            EXPECT_EQ(row.button->position.y, row.y);
        }
        auto* quit = childOf<BackButton>(*menu);
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ(quit->caption, WString(engine->pLanguage->get(TXT_QUIT)));
        EXPECT_FLOAT_EQ(quit->position.x, c.quitX) << c.rightToLeft;
        EXPECT_FLOAT_EQ(quit->position.y, -200.0f);
    }
}

TEST_F(ContextMainMenuTest, TheGreetingAndTheHintAreDrawnAndTheGreetingIsHoveredOnlyOnItsOwnLine) {
    services.fonts[FONT_SMALL] = fontNamed(u"fontSmall");
    services.fonts[FONT_MEDIUM] = fontNamed(u"fontMedium");
    auto* item = new PlayerItem();
    screen->addChild(item);
    step();
    std::vector<WString> drawn;
    FontQuad::setDrawObserverForTesting(
        [&drawn](float, float, float, uint32_t, uint32_t, const WString& text) { drawn.push_back(text); });
    draw();
    FontQuad::setDrawObserverForTesting(nullptr);
    EXPECT_EQ(drawn, (std::vector<WString>{item->greeting->text, engine->pLanguage->get(TXT_CLICKTOCHANGEPLAYERS)}));
    EXPECT_EQ(item->greeting->flags & TEXT_GDI, uint32_t(TEXT_GDI));
    EXPECT_EQ(item->hint->color, 0xff408040u);

    struct Case {
        float x, y;
        bool over;
    } cases[] = {{0, 20, true},        {-100, 35, true},  {99.9f, 0.5f, true}, {100, 20, false},
                 {-100.1f, 20, false}, {0, 35.5f, false}, {0, -1, false},      {0, -0.9f, true}};
    for (const Case& c : cases) EXPECT_EQ(item->isOverGreeting(V3(c.x, c.y, 0)), c.over) << c.x << "," << c.y;
}

TEST_F(ContextMainMenuTest, TheOptionsAndCreditsButtonsPushTheirScreens) {
    ContextMainMenu* menu = showMenu();
    menu->creditsButton->bClicked = true;
    step();
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_NE(dynamic_cast<ContextCredits*>(pushed[0]), nullptr);
    menu->optionsButton->bClicked = true;
    step();
    ASSERT_EQ(pushed.size(), 2u);
    auto* options = dynamic_cast<ContextOptions*>(pushed[1]);
    ASSERT_NE(options, nullptr);
    step();
    EXPECT_EQ(pushed.size(), 2u) << "a click is read once";

    // The language change is offered only while no language is forced.
    struct Case {
        int32_t singleLanguage;
        bool offered;
    } cases[] = {{-1, true}, {0, false}, {3, false}};
    for (const Case& c : cases) {
        engine->singleLanguage = c.singleLanguage;
        ContextOptions shown;
        EXPECT_EQ(shown.languageButton != nullptr, c.offered) << c.singleLanguage;
        if (shown.languageButton) {
            EXPECT_FLOAT_EQ(shown.languageButton->position.y, -150.0f);
        }
    }
}
