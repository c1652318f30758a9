// Member-object rows.
#include "editor/EditorPropertyWidgetSubObject.h"

#include "core/Qov.h"
#include "editor/ContextEditor.h"
#include "input/InputFocusManager.h"
#include "input/QovInput.h"
#include "object/QovEvent.h"
#include "plat/KeyCodes.h"
#include "property/PropertySubObject.h"

EditorPropertyWidgetSubObject::EditorPropertyWidgetSubObject(Property* property, GUItheme* theme)
    : EditorPropertyWidget(property, theme) {
    label = WString(1, char16_t(0x81));
}

bool EditorPropertyWidgetSubObject::handleEvent(QovEvent* event) {
    const QovInput* input = QovInput::installed();
    if (event->kind != QovEvent::KEY || !input || !input->isKeyHitBy(plat::DIK_F, 2))
        return EditorPropertyWidget::handleEvent(event);
    QovBase* member = static_cast<PropertySubObject*>(property)->pData;
    if (ContextEditor* editor = ContextEditor::current(); editor && member) {
        editor->editMemberLater(member, property);
        if (qov && qov->pInputFocusManager) qov->pInputFocusManager->setFocus(member);
    }
    return true;
}
