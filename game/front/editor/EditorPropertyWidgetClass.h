// A row of the editor's class list: one creatable level class, folded at first, with the
// class's construct action below it. Ctrl+X on a row below it puts the class's prototype into
// the level under the pointer (after the action ran, when the action's row had the focus).
#pragma once

#include "editor/EditorPropertyWidgetGroup.h"

class EditorPropertyWidgetClass : public EditorPropertyWidgetGroup {
public:
    EditorPropertyWidgetClass(Property* property, GUItheme* theme);
    bool handleEventUp(QovEvent* event) override;
};
