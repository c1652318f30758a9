// The name entry of a new player: a panel with the name typed so far and a blinking caret,
// and OK, which creates the profile under the trimmed name and makes it current. The keyboard
// types (it does not move the pointer); in touch mode an on-screen keyboard of letters,
// space and backspace types instead. The main menu shows it without a way back while the
// current profile has no name.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "screens/ContextMenu.h"

class MenuButton;
class TextRenderable;

class ContextEnterName : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kMaxNameLength = 32;

    // allowEscape false: Escape does nothing and only OK leaves the screen.
    explicit ContextEnterName(bool allowEscape);
    ~ContextEnterName() override;

    // Touch mode brings up the on-screen keyboard, other modes take it away; the name stays.
    void onInputModeChange() override;
    void tickContents(double time, double dt) override;
    // The screen beneath, then the panel, the name and the buttons.
    void renderContents() override;

    // Whether a typed character may join a name. Control characters never do; neither do
    // the halves of a character outside the 16-bit range, which could be split by the length
    // limit or by a backspace and would then leave broken text in the profiles file.
    static bool isNameCharacter(char16_t c);

    MenuButton* okButton = nullptr;
    TextRenderable* nameText = nullptr;
    WString name;
    char16_t typedChar = 0; // written by the on-screen keys during the frame; 0 when none

private:
    // Replaces every child by the layout of the current input mode.
    void buildLayout();
};
