#include "frontend/ContextGameplayOptions.h"

#include "frontend/MenuScreenParts.h"
#include "gui/CheckBox.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextGameplayOptions, ContextMenu, nullptr)

ContextGameplayOptions::ContextGameplayOptions() {
    const auto text = &GameServices::text;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_GAMEPLAY);
    GameConfigurationRecord* config = gameServices().configuration();
    const float s = float(itemSpacing);
    if (config) {
        addItem(new CheckBox(0.0f, 1.5f * s, 0.0f, &config->bTutorial, text(TXT_TUTORIAL), text(TXT_TUTORIALHINT)));
        addItem(new CheckBox(0.0f, 0.5f * s, 0.0f, &config->bSatelliteAutoFire, text(TXT_SATELLITEAUTOFIRE),
                             text(TXT_SATELLITEAUTOFIREHINT)));
        addItem(new CheckBox(0.0f, -0.5f * s, 0.0f, &config->bShowMissionProgress, text(TXT_SHOWMISSIONPROGRESS),
                             text(TXT_SHOWMISSIONPROGRESSHINT)));
    }
    menu_parts::addBackButton(*this, TXT_BACK);
}
