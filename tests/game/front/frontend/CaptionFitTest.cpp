// Every caption of the option screens fits its screen in every language: measured with the
// generated fonts of the language's code page, no caption reaches past the screen's edge and
// none overlaps another item's frame or caption.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LoadedGameFixture.h"
#include "base/Text.h"
#include "core/Qov.h"
#include "frontend/ContextAdvancedGraphics.h"
#include "frontend/ContextControls.h"
#include "frontend/ContextControlsJoystick.h"
#include "frontend/ContextControlsKeyboard.h"
#include "frontend/ContextControlsMouse.h"
#include "frontend/ContextControlsTouch.h"
#include "frontend/ContextGameplayOptions.h"
#include "frontend/ContextGraphicsOptions.h"
#include "frontend/ContextHighscoreOptions.h"
#include "frontend/ContextJoystickBindings.h"
#include "frontend/ContextKeyboardBindings.h"
#include "frontend/ContextOptions.h"
#include "frontend/ContextSoundOptions.h"
#include "GlobalGame.h"
#include "graphics/QovGraphics.h"
#include "gui/MenuItem.h"
#include "language/LanguageTables.h"

namespace {

class CaptionFitTest : public LoadedGameFixture, public ::testing::WithParamInterface<int> {};

struct Screen {
    const char* name;
    std::function<Context*()> make;
};

bool overlaps(const MenuItem::Extent& a, const MenuItem::Extent& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string describe(const MenuItem::Extent& e) {
    return "[" + std::to_string(int(e.left)) + ", " + std::to_string(int(e.right)) + "] x [" +
           std::to_string(int(e.bottom)) + ", " + std::to_string(int(e.top)) + "]";
}

} // namespace

TEST_P(CaptionFitTest, EveryCaptionOfTheOptionScreensFitsItsScreen) {
    const int language = GetParam();
    loadGame([language](GlobalGame& game) {
        qov->singleLanguage = -1;
        qov->defaultLanguage = language;
        game.profiles.createProfile(u"Tester");
    });
    const Screen screens[] = {
        {"options", [] { return new ContextOptions(); }},
        {"gameplay", [] { return new ContextGameplayOptions(); }},
        {"controls", [] { return new ContextControls(); }},
        {"keyboard", [] { return new ContextControlsKeyboard(); }},
        {"mouse", [] { return new ContextControlsMouse(); }},
        {"touch", [] { return new ContextControlsTouch(); }},
        {"joystick", [] { return new ContextControlsJoystick(); }},
        {"graphics", [] { return new ContextGraphicsOptions(); }},
        {"advanced graphics", [] { return new ContextAdvancedGraphics(); }},
        {"sound", [] { return new ContextSoundOptions(); }},
        {"key bindings", [] { return new ContextKeyboardBindings(); }},
        {"controller bindings", [] { return new ContextJoystickBindings(); }},
        {"high-score options", [] { return new ContextHighscoreOptions(); }},
    };
    const float half = float(qov->pQovGraphics->screenWidth) * 0.5f;
    for (const Screen& s : screens) {
        Context* screen = s.make();
        std::vector<MenuItem*> items;
        for (BasicLink* node = screen->firstChild; node; node = node->next)
            if (auto* item = dynamic_cast<MenuItem*>(static_cast<QovBase*>(node)); item && !item->bHidden)
                items.push_back(item);
        ASSERT_FALSE(items.empty()) << s.name;
        for (MenuItem* item : items) {
            if (item->caption.empty()) continue;
            const MenuItem::Extent caption = item->captionExtent();
            const std::string what = std::string(s.name) + ": \"" + wstringToUtf8(item->caption) + "\" at " + describe(caption);
            EXPECT_GE(caption.left, -half) << what << " reaches past the left edge";
            EXPECT_LE(caption.right, half) << what << " reaches past the right edge";
            for (MenuItem* other : items) {
                if (other == item) continue;
                EXPECT_FALSE(overlaps(caption, other->frameExtent()))
                    << what << " overlaps the frame of \"" << wstringToUtf8(other->caption) << "\"";
                if (!other->caption.empty() && other->captionLocation != 5 && item->captionLocation != 5) {
                    EXPECT_FALSE(overlaps(caption, other->captionExtent()))
                        << what << " overlaps the caption \"" << wstringToUtf8(other->caption) << "\"";
                }
            }
        }
        delete screen;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, CaptionFitTest, ::testing::Range(0, kLanguageCount));
