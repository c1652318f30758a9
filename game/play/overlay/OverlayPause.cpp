// The pause overlay's items and what they do.
#include "overlay/OverlayPause.h"

#include "controller/GameHooks.h"
#include "fx/GameText.h"
#include "gui/AudioCheckBox.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "world/ClassIdsOverlay.h"

QOV_RUNTIME_CLASS_ID(OverlayPause, Overlay, class_ids::OverlayPause)

void OverlayPause::build() {
    addPanel(400.0f, 300.0f, gameText(TXT_PAUSED));
    resumeButton = new MenuButton(0.0f, 40.0f, 0.0f, gameText(TXT_RESUME), gameText(TXT_RESUMEHINT));
    addItem(resumeButton);
    quitButton = new MenuButton(0.0f, -20.0f, 0.0f, gameText(TXT_QUITGAME), gameText(TXT_QUITGAMEHINT));
    addItem(quitButton);
    if (GameConfigurationRecord* config = gameServices().configuration()) {
        muteBox = new AudioCheckBox(0.0f, -80.0f, 0.0f, &config->bMuteAudio, gameText(TXT_MUTEAUDIO),
                                    gameText(TXT_MUTEAUDIOHINT));
        addItem(muteBox);
    }
}

void OverlayPause::tickContents(double time, double dt) {
    Overlay::tickContents(time, dt);
    if (resumeButton && resumeButton->takeClicked()) resume();
    if (quitButton && quitButton->takeClicked()) quitGame();
}

// The close goes through the server like Escape's.
void OverlayPause::resume() { closing = true; }

void OverlayPause::quitGame() {
    if (NetRole* role = NetRole::running()) role->quitReason = NetRole::QUIT_USER;
}
