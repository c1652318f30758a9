// The main menu's layout and its buttons.
#include "frontend/ContextMainMenu.h"

#include "core/Qov.h"
#include "frontend/ContextCredits.h"
#include "frontend/ContextHighscores.h"
#include "frontend/ContextOptions.h"
#include "frontend/MenuScreenParts.h"
#include "frontend/PlayerItem.h"
#include "global/Global.h"
#include "graphics/QovGraphics.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "scene/TitleLogo.h"
#include "screens/ContextSnow.h"
#include "services/GameServices.h"

ContextMainMenu::ContextMainMenu() {
    menu_parts::useMenuBackground(*this);
    confirmOnEscape = true;
    if (theGlobal) overlay = theGlobal->snowContext;
    const int32_t height = qov && qov->pQovGraphics ? qov->pQovGraphics->screenHeight : 480;
    const float s = float(itemSpacing);

    auto* logo = new TitleLogo();
    logo->setScaleXY(0.75f);
    logo->setPosition(0.0f, float(height / 2 - 110), 0.0f);
    addChild(logo);

    addItem(new PlayerItem());
    using menu_parts::addButton;
    startButton = addButton(*this, TXT_STARTGAME, -s);
    highscoresButton = addButton(*this, TXT_HIGHSCORES, -2.0f * s);
    optionsButton = addButton(*this, TXT_OPTIONSDOTS, -3.0f * s);
    creditsButton = addButton(*this, TXT_CREDITS, -4.0f * s);
    creditsButton->setWidth(160);

    menu_parts::addBackButton(*this, TXT_QUIT);
}

ContextMainMenu::~ContextMainMenu() = default;

void ContextMainMenu::onActivate(bool first) {
    ContextMenu::onActivate(first);
    if (theGlobal) theGlobal->saveUserData();
}

void ContextMainMenu::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (startButton->takeClicked()) onStartGame();
    if (optionsButton->takeClicked()) gameServices().pushScreen(new ContextOptions());
    if (highscoresButton->takeClicked()) gameServices().pushScreen(new ContextHighscores());
    if (creditsButton->takeClicked()) gameServices().pushScreen(new ContextCredits());
    // QUIT is a back button: its own click closes the top screen, this menu, and the program.
}

void ContextMainMenu::onStartGame() {}
