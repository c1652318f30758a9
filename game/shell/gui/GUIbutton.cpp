#include "gui/GUIbutton.h"

GUIbutton::GUIbutton(GUItheme* theme, int32_t style) : GUIitem(theme, style) {}

bool GUIbutton::handleEvent(QovEvent* event) {
    if (event->kind == kClick) {
        sendOwnEvent(kButtonPressed, event->manager);
        return true;
    }
    return eventHandler ? eventHandler->handleEvent(event) : false;
}
