// The option and control screens in the GUI world of GuiFixture: a configuration at its
// defaults and the shared fonts offered through the screen services, every application of
// the configuration and every screen pushed recorded (the pushed ones deleted at the end),
// and the screen under test made the one the fixture ticks.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiFixture.h"
#include "gui/MenuItem.h"
#include "language/Language.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

class OptionScreenFixture : public GuiFixture {
protected:
    // A size the configuration was applied with (-1, -1: the screen size kept).
    struct Applied {
        int32_t width, height;
    };

    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure()) return;
        font(u"fontLarge");
        engine->pLanguage->setLanguage(0);
        config.setDefaults();
        services.config = &config;
        services.fonts[FONT_SMALL] = fontNamed(u"fontSmall");
        services.fonts[FONT_MEDIUM] = fontNamed(u"fontMedium");
        services.fonts[FONT_LARGE] = fontNamed(u"fontLarge");
        applied.clear();
        pushed.clear();
        services.onApply = [](int32_t width, int32_t height) { applied.push_back({width, height}); };
        services.onPush = [](Context* screen) { pushed.push_back(screen); };
    }
    void TearDown() override {
        for (Context* c : pushed) delete c;
        pushed.clear();
        GuiFixture::TearDown();
    }
    // Makes `menu` the screen the fixture ticks.
    template <class Menu> Menu* show(Menu* menu) {
        delete screen;
        screen = menu;
        return menu;
    }
    // The screen's menu items in the order they were added.
    std::vector<MenuItem*> items() const {
        std::vector<MenuItem*> out;
        for (BasicLink* node = screen->firstChild; node; node = node->next)
            if (auto* item = dynamic_cast<MenuItem*>(static_cast<QovBase*>(node))) out.push_back(item);
        return out;
    }

    GameConfigurationRecord config;
    static inline std::vector<Applied> applied;
    static inline std::vector<Context*> pushed;
};
