#include "frontend/ContextGraphicsOptions.h"

#include "core/Qov.h"
#include "frontend/ContextAdvancedGraphics.h"
#include "frontend/MenuScreenParts.h"
#include "graphics/QovGraphics.h"
#include "gui/MenuButton.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextGraphicsOptions, ContextMenu, nullptr)

ContextGraphicsOptions::ContextGraphicsOptions() {
    const auto text = &GameServices::text;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_GRAPHICS);
    if (GameConfigurationRecord* config = gameServices().configuration())
        addItem(new TextSpinBox(0.0f, 0.0f, 0.0f, &config->detailLevel, 0, 1, TXT_ENUMDETAIL0, text(TXT_DETAIL),
                                text(TXT_DETAILHINT)));
    advancedButton = menu_parts::addButton(*this, TXT_ADVANCEDOPTIONS, float(-cornerY), float(cornerX - 128));
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextGraphicsOptions::~ContextGraphicsOptions() = default;

void ContextGraphicsOptions::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (advancedButton->takeClicked()) gameServices().pushScreen(new ContextAdvancedGraphics());
    QovGraphics* graphics = qov ? qov->pQovGraphics.get() : nullptr;
    if (graphics && graphics->takeRefusedChange()) {
        // The record must say what runs now, or the next application asks for the refused
        // settings again.
        if (GameConfigurationRecord* config = gameServices().configuration()) {
            config->bFullScreen = graphics->bFullScreen;
            config->bAllowLetterbox = graphics->bAllowLetterbox;
            config->bUseVSync = graphics->bUseVSync;
        }
        auto* box = new ContextMessageBox();
        box->title = GameServices::text(TXT_VIDEOMODE);
        box->message = GameServices::text(TXT_FAILED);
        box->build();
        gameServices().pushScreen(box);
    }
}
