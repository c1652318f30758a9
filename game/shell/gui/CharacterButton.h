// A key of an on-screen keyboard: a push button that types one fixed character into a
// character slot of its screen, which reads it like a character typed on the keyboard.
#pragma once

#include "gui/MenuButton.h"

class CharacterButton : public MenuButton {
public:
    // target: the screen's slot (not owned); it must outlive the button.
    CharacterButton(float x, float y, float z, char16_t* target, char16_t character, const WString& caption,
                    const WString& description);
    ~CharacterButton() override;

    // Sets the clicked flag, plays "mouseClick" and stores the character into the slot.
    void onClicked() override;

    char16_t character;
    char16_t* target;
};
