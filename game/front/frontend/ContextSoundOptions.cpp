#include "frontend/ContextSoundOptions.h"

#include "frontend/MenuScreenParts.h"
#include "gui/AudioCheckBox.h"
#include "gui/CheckBox.h"
#include "gui/Slider.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextSoundOptions, ContextMenu, nullptr)

ContextSoundOptions::ContextSoundOptions() {
    const auto text = &GameServices::text;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_SOUND);
    GameConfigurationRecord* config = gameServices().configuration();
    const float s = float(itemSpacing);
    if (config) {
        addItem(new TextSpinBox(64.0f, 2.0f * s, 0.0f, &config->soundQuality, 0, 2, TXT_ENUMSOUNDQUALITY0,
                                text(TXT_SOUNDQUALITY), text(TXT_SOUNDQUALITYHINT)));
        addItem(new Slider(64.0f, s, 0.0f, &config->soundVolume, 0, 24, text(TXT_SOUNDVOLUME), WString()));
        addItem(new Slider(64.0f, 0.0f, 0.0f, &config->musicVolume, 0, 24, text(TXT_MUSICVOLUME), WString()));
        addItem(
            new CheckBox(-39.0f, -s, 0.0f, &config->bInGameMusic, text(TXT_INGAMEMUSIC), text(TXT_INGAMEMUSICHINT)));
        addItem(new AudioCheckBox(-39.0f, -2.0f * s, 0.0f, &config->bMuteAudio, text(TXT_MUTEAUDIO),
                                  text(TXT_MUTEAUDIOHINT)));
    }
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextSoundOptions::~ContextSoundOptions() = default;

void ContextSoundOptions::onDeactivate(bool popped) {
    ContextMenu::onDeactivate(popped);
    if (popped) gameServices().applyConfiguration(-1, -1);
}
