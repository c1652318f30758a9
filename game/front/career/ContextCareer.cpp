// The career menu's layout and its buttons.
#include "career/ContextCareer.h"

#include "career/ContextCareerMedals.h"
#include "career/ContextCareerStatistics.h"
#include "career/ContextCareerUnlockables.h"
#include "career/ContextCustomization.h"
#include "career/ContextFlyMission.h"
#include "frontend/MenuScreenParts.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextCareer, ContextMenu, nullptr)

ContextCareer::ContextCareer() {
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_STARTGAME);
    const float s = float(itemSpacing);
    using menu_parts::addButton;
    flyMissionButton = addButton(*this, TXT_FLYMISSION, 2.0f * s);
    customizeButton = addButton(*this, TXT_CUSTOMIZE, 0.0f);
    unlockablesButton = addButton(*this, TXT_UNLOCKABLES, -s);
    medalsButton = addButton(*this, TXT_MEDALS, -2.0f * s);
    statisticsButton = addButton(*this, TXT_STATISTICS, -3.0f * s);
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextCareer::~ContextCareer() = default;

void ContextCareer::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    // The order in which the flags are read: medals, statistics, unlockables, the mission
    // start, the paint shop.
    GameServices& services = gameServices();
    if (medalsButton->takeClicked()) services.pushScreen(new ContextCareerMedals());
    if (statisticsButton->takeClicked()) services.pushScreen(new ContextCareerStatistics());
    if (unlockablesButton->takeClicked()) services.pushScreen(new ContextCareerUnlockables());
    if (flyMissionButton->takeClicked()) services.pushScreen(new ContextFlyMission());
    if (customizeButton->takeClicked()) services.pushScreen(new ContextCustomization());
}
