// Pointer rows.
#include "editor/EditorPropertyWidgetPointer.h"

#include "core/Qov.h"
#include "editor/ContextEditor.h"
#include "editor/EditorResourcePicker.h"
#include "gui/GUIeditField.h"
#include "input/InputFocusManager.h"
#include "input/QovInput.h"
#include "object/QovEvent.h"
#include "plat/KeyCodes.h"
#include "property/PropertyPointer.h"
#include "render/Renderable.h"
#include "render/Skin.h"

bool EditorPropertyWidgetPointer::isResource() const { return (property->flags & 32u) != 0; }

QovBase* EditorPropertyWidgetPointer::acceptable(QovBase* hovered) const {
    if (!hovered) return nullptr;
    auto* pointer = static_cast<PropertyPointer*>(property);
    QovBase* candidate = hovered;
    if (isResource()) {
        auto* shown = dynamic_cast<Renderable*>(hovered);
        if (!shown || shown->bOwnsSkin || !shown->pSkin) return nullptr;
        candidate = shown->pSkin;
    }
    if (pointer->targetClass && !candidate->isKindOf(pointer->targetClass)) return nullptr;
    return pointer->accepts(candidate) ? candidate : nullptr;
}

WString EditorPropertyWidgetPointer::valueText() const {
    QovBase* target = static_cast<PropertyPointer*>(property)->getValue();
    if (!target || isResource()) return EditorPropertyWidgetText::valueText();
    return ContextEditor::objectName(target);
}

bool EditorPropertyWidgetPointer::handleEventDown(QovEvent* event) {
    const QovInput* input = QovInput::installed();
    if (event->kind != QovEvent::KEY || !input || isReadOnly()) return EditorPropertyWidgetText::handleEventDown(event);
    auto* pointer = static_cast<PropertyPointer*>(property);
    ContextEditor* editor = ContextEditor::current();
    if (input->isKeyHitBy(plat::DIK_B, 2) && isResource()) {
        if (editor) editor->openPicker(pointer);
        return true;
    }
    if (input->isKeyHitBy(plat::DIK_G, 2)) {
        QovBase* hovered = qov && qov->pInputFocusManager ? qov->pInputFocusManager->getHover() : nullptr;
        if (QovBase* chosen = acceptable(hovered)) {
            pointer->setValue(chosen);
            announceChange();
        }
        return true;
    }
    if (input->isKeyHitBy(plat::DIK_F, 2)) {
        QovBase* target = pointer->getValue();
        if (editor && target && !isResource()) {
            editor->editObjectLater(target);
            if (qov && qov->pInputFocusManager) qov->pInputFocusManager->setFocus(target);
        }
        return true;
    }
    return EditorPropertyWidgetText::handleEventDown(event);
}

void EditorPropertyWidgetPointer::render() {
    colourNormal = 0xFFFFFFFFu;
    InputFocusManager* focus = qov ? qov->pInputFocusManager.get() : nullptr;
    if (focus && focus->getHover() && (focus->getFocus() == this || focus->getFocus() == static_cast<QovBase*>(editBox)))
        colourNormal = acceptable(focus->getHover()) ? 0xFF00FF00u : 0xFFFF0000u;
    // The hint tints the row's frame, which shows whatever the row holds (its texts are white).
    const uint32_t frame = color;
    if (colourNormal != 0xFFFFFFFFu) color = colourNormal;
    EditorPropertyWidgetText::render();
    color = frame;
}
