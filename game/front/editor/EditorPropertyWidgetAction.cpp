// Action rows.
#include "editor/EditorPropertyWidgetAction.h"

#include "input/QovInput.h"
#include "object/QovEvent.h"
#include "object/RPC.h"
#include "plat/KeyCodes.h"
#include "property/PropertyRPCBase.h"

EditorPropertyWidgetAction::EditorPropertyWidgetAction(Property* property, GUItheme* theme)
    : EditorPropertyWidgetGroup(property, theme, true) {
    label = WString(1, char16_t(0x82));
    colourNormal = 0xFFFFC0C0u;
}

bool EditorPropertyWidgetAction::handleEvent(QovEvent* event) {
    const QovInput* input = QovInput::installed();
    if (event->kind != QovEvent::KEY || !input || !input->isKeyHitBy(plat::DIK_X, 2))
        return EditorPropertyWidgetGroup::handleEvent(event);
    if (RPC* call = static_cast<PropertyRPCBase*>(property)->getRPC()) call->executeLocally();
    // A constructor's key goes on to the class entry that inserts the prototype.
    return (property->flags & 16u) == 0;
}
