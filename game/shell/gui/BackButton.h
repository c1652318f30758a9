// The button that leaves a screen: a click closes whatever screen is on top of the stack at
// that moment (normally the button's own). Captioned BACK, QUIT, OK, DONE or CANCEL by the
// screens.
#pragma once

#include "gui/MenuButton.h"

class BackButton : public MenuButton {
public:
    BackButton(float x, float y, float z, const WString& caption, const WString& description);
    ~BackButton() override;

    // Sets the clicked flag, plays "mouseClick" and closes the top screen.
    void onClicked() override;
};
