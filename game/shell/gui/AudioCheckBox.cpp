#include "gui/AudioCheckBox.h"

#include "gui/GuiServices.h"

AudioCheckBox::AudioCheckBox(float x, float y, float z, bool* value, const WString& caption, const WString& description)
    : CheckBox(x, y, z, value, caption, description) {}

void AudioCheckBox::onClicked() {
    if (GuiServices::get().applyConfiguration) GuiServices::get().applyConfiguration(-1, -1);
}
