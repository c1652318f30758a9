// A panel row for an object the edited object holds as a member: Ctrl+F edits that object.
#pragma once

#include "editor/EditorPropertyWidget.h"

class EditorPropertyWidgetSubObject : public EditorPropertyWidget {
public:
    EditorPropertyWidgetSubObject(Property* property, GUItheme* theme);
    bool handleEvent(QovEvent* event) override;
};
