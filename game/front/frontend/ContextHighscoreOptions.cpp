// Resetting the high-score table.
#include "frontend/ContextHighscoreOptions.h"

#include "frontend/MenuScreenParts.h"
#include "global/Global.h"
#include "gui/BackButton.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextHighscoreOptions, ContextMenu, nullptr)

ContextHighscoreOptions::ContextHighscoreOptions() {
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_HIGHSCOREOPTIONS);
    auto* ok = new BackButton(0.0f, float(-cornerY), 0.0f, GameServices::text(TXT_OK), WString());
    ok->setWidth(160);
    addItem(ok);
    resetButton =
        new MenuButton(0.0f, 0.0f, 0.0f, GameServices::text(TXT_RESETSCORES), GameServices::text(TXT_RESETSCORESHINT));
    resetButton->confirmText = GameServices::text(TXT_CONFIRM);
    addItem(resetButton);
}

ContextHighscoreOptions::~ContextHighscoreOptions() = default;

void ContextHighscoreOptions::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (!resetButton->takeClicked()) return;
    // Written to disk with the next save of the user data (the main menu saves on return).
    if (theGlobal) {
        theGlobal->config.resetHighscoreTable();
        theGlobal->lastHighscoreIndex = -1;
    }
}
