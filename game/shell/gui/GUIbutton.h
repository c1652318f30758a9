// The editor's push button: a GUI item that turns a click into a button-pressed event for the
// panel that contains it.
#pragma once

#include "gui/GUIitem.h"

class GUIbutton : public GUIitem {
public:
    // The kinds this button speaks: a click in, a button-pressed event out.
    static constexpr int kClick = 4;
    static constexpr int kButtonPressed = 10;

    GUIbutton(GUItheme* theme, int32_t style);

    bool handleEvent(QovEvent* event) override;
};
