#include "gui/AudioCheckBox.h"

#include "services/GameServices.h"

AudioCheckBox::AudioCheckBox(float x, float y, float z, bool* value, const WString& caption, const WString& description)
    : CheckBox(x, y, z, value, caption, description) {}

void AudioCheckBox::onClicked() { gameServices().applyConfiguration(-1, -1); }
