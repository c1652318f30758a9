// The push button of the menus, dialogs and overlays: a menu item with the button frame and
// its caption centred inside, clicked when the pointer that went down on it is released,
// optionally only after a YES/NO confirmation box.
#pragma once

#include "gui/MenuItem.h"

class MenuButton : public MenuItem {
public:
    MenuButton(float x, float y, float z, const WString& caption, const WString& description);
    // Gives up a pointer entry it still owns and leaves its confirmation box answerless.
    ~MenuButton() override;

    void tick(double time, double dt) override;

    // The registered name of the button's frame picture, which every menu draws from its
    // first frame.
    static constexpr const char16_t* kFramePicture = u"gui-game-button";

    WString confirmTitle;
    WString confirmText;
    // Written by the confirmation box: -1 none, 0 YES, 1 NO.
    int32_t confirmAnswer = -1;
};
