// A check box whose click applies the configuration at once (the sound settings among it):
// the pause overlay and the sound options use it.
#pragma once

#include "gui/CheckBox.h"

class AudioCheckBox : public CheckBox {
public:
    AudioCheckBox(float x, float y, float z, bool* value, const WString& caption, const WString& description);

    // Applies the configuration; no click sound, no clicked flag.
    void onClicked() override;
};
