// Class list rows.
#include "editor/EditorPropertyWidgetClass.h"

#include "editor/ContextEditor.h"
#include "input/QovInput.h"
#include "object/QovEvent.h"
#include "plat/KeyCodes.h"
#include "property/PropertyClass.h"

EditorPropertyWidgetClass::EditorPropertyWidgetClass(Property* property, GUItheme* theme)
    : EditorPropertyWidgetGroup(property, theme, false) {}

bool EditorPropertyWidgetClass::handleEventUp(QovEvent* event) {
    const QovInput* input = QovInput::installed();
    if (event->kind == QovEvent::KEY && input && input->isKeyHitBy(plat::DIK_X, 2))
        if (ContextEditor* editor = ContextEditor::current()) editor->insertPrototype(static_cast<PropertyClass*>(property));
    return EditorPropertyWidgetGroup::handleEventUp(event);
}
