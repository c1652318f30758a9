// The options menu's buttons.
#include "frontend/ContextOptions.h"

#include "app/ProgramLoop.h"
#include "base/Log.h"
#include "core/Qov.h"
#include "frontend/ContextControls.h"
#include "frontend/ContextGameplayOptions.h"
#include "frontend/ContextGraphicsOptions.h"
#include "frontend/ContextNetworkWizard1.h"
#include "frontend/ContextSoundOptions.h"
#include "frontend/MenuScreenParts.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "services/GameServices.h"

ContextOptions::ContextOptions() {
    menu_parts::useMenuBackground(*this);
    const float s = float(itemSpacing);
    menu_parts::addTitle(*this, TXT_OPTIONS);
    using menu_parts::addButton;
    gameplayButton = addButton(*this, TXT_GAMEPLAY, 2.0f * s);
    controlsButton = addButton(*this, TXT_CONTROLS, s);
    graphicsButton = addButton(*this, TXT_GRAPHICS, 0.0f);
    soundButton = addButton(*this, TXT_SOUND, -s);
    // The network set-up's chain (connection test, speed test, network configuration,
    // country) begins here, in the row between the option screens and the language.
    networkWizardButton = addButton(*this, TXT_NETWORKWIZARDDOTS, -2.0f * s);
    if (!qov || qov->singleLanguage < 0) languageButton = addButton(*this, TXT_CHANGELANGUAGE, -3.0f * s);
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextOptions::~ContextOptions() = default;

void ContextOptions::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (gameplayButton->takeClicked()) {
        gameServices().pushScreen(new ContextGameplayOptions());
    }
    if (controlsButton->takeClicked()) {
        gameServices().pushScreen(new ContextControls());
    }
    if (graphicsButton->takeClicked()) {
        gameServices().pushScreen(new ContextGraphicsOptions());
    }
    if (soundButton->takeClicked()) {
        gameServices().pushScreen(new ContextSoundOptions());
    }
    if (networkWizardButton->takeClicked()) {
        gameServices().pushScreen(new ContextNetworkWizard1());
    }
    if (languageButton && languageButton->takeClicked() && qov) {
        // Ask the player again: the engine and the game object are made anew at the end of the
        // frame (the user configuration is saved on the way) and the loading screen then shows
        // the language selection.
        qov->defaultLanguage = -1;
        bRestartRequested = true;
    }
}
