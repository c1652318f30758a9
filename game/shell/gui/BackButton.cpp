#include "gui/BackButton.h"

#include "services/GameServices.h"

BackButton::BackButton(float x, float y, float z, const WString& caption, const WString& description)
    : MenuButton(x, y, z, caption, description) {}

BackButton::~BackButton() = default;

void BackButton::onClicked() {
    MenuButton::onClicked();
    gameServices().closeTopScreen();
}
