#include "gui/RadioButton.h"

#include "font/FontQuad.h"
#include "screens/ContextMenu.h"

RadioButton::RadioButton(float x, float y, float z, int32_t* target, int32_t value, const WString& caption,
                         const WString& description)
    : MenuButton(x, y, z, caption, description), target(target), value(value) {
    setWidth(50);
    captionLocation = gCaptionTrailing;
}

RadioButton::~RadioButton() = default;

void RadioButton::render() {
    MenuButton::render();
    if (!bHidden && *target == value) drawMark(font);
}

void RadioButton::onClicked() {
    MenuButton::onClicked();
    *target = value;
}
