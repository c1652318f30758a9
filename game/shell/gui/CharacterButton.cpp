#include "gui/CharacterButton.h"

CharacterButton::CharacterButton(float x, float y, float z, char16_t* target, char16_t character,
                                 const WString& caption, const WString& description)
    : MenuButton(x, y, z, caption, description), character(character), target(target) {}

CharacterButton::~CharacterButton() = default;

void CharacterButton::onClicked() {
    MenuButton::onClicked();
    if (target) *target = character;
}
