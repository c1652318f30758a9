// The level editor's world for its panel and screen tests: the GUI fixture with the minimal
// theme the property panel is drawn in, and the symbols and looks the level objects of the
// generated levels find when they are made.
#pragma once

#include <memory>

#include "GuiFixture.h"
#include "base/Format.h"
#include "gui/GUIthemeMinimal.h"

class EditorGuiFixture : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure()) return;
        theme = std::make_unique<GUIthemeMinimal>(fontNamed(u"fontTiny"));
        frameTexture(u"editor_icons");
        Texture* icons = texture(u"editor_icons");
        for (int i = 0; i <= 26; ++i) add(icons->skins[size_t(i % 4)].get(), formatString(u"editor_icons:%d", i));
        add(icons->skins[1].get(), u"chick:0");
        add(icons->skins[2].get(), u"chickScuba:0");
        // The water level's hazards.
        add(icons->skins[3].get(), u"jellyfish:0");
        add(icons->skins[0].get(), u"submarine:0");
        add(icons->skins[1].get(), u"qorbelmaw:0");
        // Its boss and its sea floor.
        add(icons->skins[2].get(), u"bossJellyfish:0");
        add(icons->skins[3].get(), u"underwaterRock:0");
        add(icons->skins[0].get(), u"underwaterRockTrims:0");
        add(icons->skins[1].get(), u"seaweed:0");
    }
    void TearDown() override {
        theme.reset();
        GuiFixture::TearDown();
    }
    std::unique_ptr<GUIthemeMinimal> theme;
};
