#include "gui/CheckBox.h"

#include "font/FontQuad.h"
#include "gui/GuiServices.h"
#include "input/QovInput.h"

CheckBox::CheckBox(float x, float y, float z, bool* value, const WString& caption, const WString& description)
    : MenuItem(x, y, z, caption, description), value(value) {
    setWidth(50);
}

void CheckBox::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    QovInput* input = QovInput::installed();
    if (bHovered && input && input->isAnyPointerPressed() && !bDisabled) {
        *value = !*value;
        onClicked();
    }
}

void CheckBox::render() {
    MenuItem::render();
    if (*value && !bHidden) drawMark(guiFont(u"fontMedium"));
}
