// A panel row for an action of the object (a call with its arguments as child rows):
// Ctrl+X with the focus on the row runs the call here, with the arguments as the rows set them.
#pragma once

#include "editor/EditorPropertyWidgetGroup.h"

class EditorPropertyWidgetAction : public EditorPropertyWidgetGroup {
public:
    EditorPropertyWidgetAction(Property* property, GUItheme* theme);
    bool handleEvent(QovEvent* event) override;
};
