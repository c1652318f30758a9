// The language selection: the grid of flags for the offered languages, the flag that lights
// up under the pointer and chooses its language on a press, the refusal of a language without
// a flag, the detection of the system's language, and the switch of the menus' layout when the
// chosen language reads right to left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FrontSceneFixture.h"
#include "PatchedLanguage.h"
#include "camera/Camera.h"
#include "frontend/ContextLanguageSelect.h"
#include "frontend/LanguageFlag.h"
#include "gui/MenuButton.h"
#include "language/Language.h"
#include "language/TextIds.h"

namespace {

bool topClosed = false;

class ContextLanguageSelectTest : public FrontSceneFixture {
protected:
    void SetUp() override {
        FrontSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        try {
            spriteTexture(u"languageFlags", 28);
        } catch (const FatalThrown& fatal) {
            FAIL() << testUtf8(fatal.report.message) << " " << testUtf8(fatal.report.statement);
        }
        topClosed = false;
        services.onCloseTop = [] { topClosed = true; };
        savedLanguage_ = engine->defaultLanguage;
    }
    void TearDown() override {
        engine->languageMask.clear();
        engine->defaultLanguage = savedLanguage_;
        setReadingOrderConstants(false);
        FrontSceneFixture::TearDown();
    }

    // The selection becomes the screen the fixture ticks.
    ContextLanguageSelect* showSelection() {
        delete screen;
        auto* selection = new ContextLanguageSelect();
        screen = selection;
        return selection;
    }
    static std::vector<LanguageFlag*> flags(Context& selection) {
        std::vector<LanguageFlag*> out;
        for (BasicLink* node = selection.firstChild; node; node = node->next)
            if (auto* flag = dynamic_cast<LanguageFlag*>(node)) out.push_back(flag);
        return out;
    }
    // A press of the left button at a screen point, then one more frame.
    void pressAt(float x, float y) {
        scriptClick(script().currentPass() + 1, x, y);
        step();
        step();
    }

    int32_t savedLanguage_ = 0;
};

} // namespace

TEST_F(ContextLanguageSelectTest, TheFlagsStandInACentredGridOfOneColumnPerFourFlags) {
    struct Case {
        int32_t n;
        std::vector<V3> at;
    } cases[] = {
        {1, {{0, 0, 0}}},
        {2, {{0, 50, 0}, {0, -50, 0}}}, // a single column up to three flags
        {3, {{0, 100, 0}, {0, 0, 0}, {0, -100, 0}}},
        {4, {{-50, 50, 0}, {50, 50, 0}, {-50, -50, 0}, {50, -50, 0}}},
        {8,
         {{-100, 100, 0},
          {0, 100, 0},
          {100, 100, 0},
          {-100, 0, 0},
          {0, 0, 0},
          {100, 0, 0},
          {-100, -100, 0},
          {0, -100, 0}}},
    };
    for (const Case& c : cases) {
        for (int32_t k = 0; k < c.n; ++k) {
            const V3 at = ContextLanguageSelect::gridPosition(k, c.n);
            EXPECT_EQ(at.x, c.at[size_t(k)].x) << c.n << " flags, flag " << k;
            EXPECT_EQ(at.y, c.at[size_t(k)].y) << c.n << " flags, flag " << k;
        }
    }

    // The mask chooses the languages shown, in their order; each flag shows its own picture.
    struct Shown {
        const char16_t* mask;
        std::vector<int32_t> languages;
    } shown[] = {{u"", {0, 1, 2, 3, 4, 5, 6, 7}}, {u"00100000", {2}}, {u"10000001", {0, 7}}};
    Texture* pictures = texture(u"languageFlags");
    for (const Shown& s : shown) {
        engine->languageMask = s.mask;
        ContextLanguageSelect* selection = showSelection();
        EXPECT_TRUE(selection->deleteOnPop);
        EXPECT_FALSE(selection->closeOnEscape);
        EXPECT_TRUE(selection->hideFrameRate);
        EXPECT_EQ(selection->clearColour, 0xff001030u);
        const auto made = flags(*selection);
        ASSERT_EQ(made.size(), s.languages.size()) << testUtf8(s.mask);
        for (size_t k = 0; k < made.size(); ++k) {
            const int32_t language = s.languages[k];
            EXPECT_EQ(made[k]->languageIndex, language);
            const V3 at = ContextLanguageSelect::gridPosition(int32_t(k), int32_t(made.size()));
            EXPECT_EQ(made[k]->position.x, at.x);
            EXPECT_EQ(made[k]->overlay->position.x, at.x);
            EXPECT_EQ(made[k]->overlay->position.y, at.y);
            const int32_t picture =
                ContextLanguageSelect::flagIndexOf(engine->pLanguage->getInLanguage(TXT_LANGUAGEISOCODE, language));
            EXPECT_EQ(made[k]->pSkin, pictures->skins[size_t(2 * picture)].get());
            EXPECT_EQ(made[k]->overlay->pSkin, pictures->skins[size_t(2 * picture + 1)].get());
        }
    }
}

TEST_F(ContextLanguageSelectTest, AFlagLightsUpUnderThePointerAndAPressOnItChoosesItsLanguage) {
    engine->languageMask = u"10100000"; // English and German, at y = 50 and -50
    showSelection();
    const auto made = flags(*screen);
    ASSERT_EQ(made.size(), 2u);
    engine->defaultLanguage = -1;

    script().mouseMove(script().currentPass() + 1, wx(0), wy(-50));
    step();
    EXPECT_TRUE(made[1]->hovered);
    EXPECT_EQ(made[1]->overlay->color >> 24, 255u);
    EXPECT_EQ(made[0]->overlay->color >> 24, 128u);
    script().mouseMove(script().currentPass() + 1, wx(-300), wy(0));
    step();
    EXPECT_EQ(made[1]->overlay->color >> 24, 128u);

    // Keyboard navigation: one anchor, the flag's own place on the screen.
    const V3 anchor = made[1]->getNavigationPoint(0);
    const V3 expected = screen->camera->worldToScreen(0.0f, -50.0f, 0.0f);
    EXPECT_FLOAT_EQ(anchor.x, expected.x);
    EXPECT_FLOAT_EQ(anchor.y, expected.y);
    EXPECT_EQ(made[1]->getNavigationPoint(1).x, -1.0f);

    pressAt(150.0f, 0.0f); // outside every flag
    EXPECT_EQ(engine->defaultLanguage, -1);
    EXPECT_FALSE(topClosed);
    pressAt(0.0f, -50.0f);
    EXPECT_EQ(engine->defaultLanguage, 2);
    EXPECT_TRUE(topClosed);
}

TEST_F(ContextLanguageSelectTest, ALanguageWithoutAFlagOrAMissingPictureStopsTheProgram) {
    PatchedSource patched;
    patched.set(3, TXT_LANGUAGEISOCODE, u"xx");
    engine->pLanguage = std::make_unique<Language>(patched.get(), WString(), nullptr);
    engine->pLanguage->setLanguage(0);
    EXPECT_FATAL(new ContextLanguageSelect(), u"Could not find flag for ISO code 'xx'");
    EXPECT_FATAL(LanguageFlag(0, -1), u"Assertion failed.");
    EXPECT_FATAL(LanguageFlag(0, 14), u"Assertion failed.");
}

TEST_F(ContextLanguageSelectTest, TheSystemLanguageIsChosenWhenItIsOffered) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char16_t* mask;
        int32_t language;
    } cases[] = {{"", "de_DE.UTF-8", u"", 2},
                 {"fr_FR.UTF-8", "de_DE.UTF-8", u"", 1},
                 {"", "de_DE.UTF-8", u"10000001", 0},
                 {"", "C", u"", 0},
                 {"", "ru_RU", u"", 7},
                 {"", "ja_JP", u"", 0}};
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedMessages = std::getenv("LC_MESSAGES");
    const char* savedLang = std::getenv("LANG");
    const std::string keepAll = savedAll ? savedAll : "", keepMessages = savedMessages ? savedMessages : "",
                      keepLang = savedLang ? savedLang : "";
    ::unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        ::setenv("LC_ALL", c.lcAll, 1);
        ::setenv("LANG", c.lang, 1);
        engine->languageMask = c.mask;
        EXPECT_EQ(ContextLanguageSelect::autodetectLanguage(), c.language) << c.lcAll << " " << c.lang;
    }
    for (auto [name, value, was] :
         {std::tuple{"LC_ALL", keepAll, savedAll}, std::tuple{"LC_MESSAGES", keepMessages, savedMessages},
          std::tuple{"LANG", keepLang, savedLang}}) {
        if (was)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    }
    const auto log = unstampedLog();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "ContextLanguageSelect::autodetectLanguage(): Trying to autodetect system language 'de'..."),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "ContextLanguageSelect::autodetectLanguage(): Not found."), log.end());
}

TEST_F(ContextLanguageSelectTest, ChoosingALanguageThatReadsRightToLeftMirrorsTheMenusBuiltAfterwards) {
    // A stand-in right-to-left language in slot 6, offered under a code the flags know.
    PatchedSource patched;
    patched.set(6, TXT_LANGUAGEISOCODE, u"he");
    patched.set(6, TXT_LANGUAGEREADINGORDER, u"RTL");
    engine->pLanguage = std::make_unique<Language>(patched.get(), WString(), nullptr);
    engine->pLanguage->setLanguage(0);
    engine->languageMask = u"10000010"; // English at y = 50, the stand-in at y = -50
    struct Case {
        float pressY;
        int32_t language;
        int32_t direction;
        float itemX; // where a menu item placed at x = 80 stands
    } cases[] = {{-50.0f, 6, -1, -80.0f}, {50.0f, 0, 1, 80.0f}, {-50.0f, 6, -1, -80.0f}};
    for (const Case& c : cases) {
        showSelection();
        engine->defaultLanguage = -1;
        pressAt(0.0f, c.pressY);
        ASSERT_EQ(engine->defaultLanguage, c.language);
        engine->pLanguage->setLanguage(engine->defaultLanguage); // as the loading screen does next
        ContextMenu menu;
        EXPECT_EQ(gLayoutDirection, c.direction) << c.pressY;
        MenuButton item(80.0f, 0.0f, 0.0f, u"Item", u"");
        EXPECT_EQ(item.position.x, c.itemX) << c.pressY;
        // The grid itself is never mirrored: the flags keep their order.
        EXPECT_EQ(flags(*showSelection())[0]->languageIndex, 0);
        EXPECT_GT(flags(*screen)[0]->position.y, 0.0f);
    }
}
