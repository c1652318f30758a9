// Typed-value rows.
#include "editor/EditorPropertyWidgetText.h"

#include "core/Qov.h"
#include "gui/GUIeditField.h"
#include "input/InputFocusManager.h"
#include "object/QovEvent.h"
#include "property/Property.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyUColor.h"

EditorPropertyWidgetText::EditorPropertyWidgetText(Property* property, GUItheme* theme)
    : EditorPropertyWidget(property, theme), editBox(new GUIeditField(theme)) {
    editBox->captionLocation = -4;
    editBox->setSize(100, kLineHeight);
    editBox->boundText = &typed;
    addItem(editBox);
    editBox->bDisabled = true;
}

void EditorPropertyWidgetText::layout(V3* cursor, float width) {
    EditorPropertyWidget::layout(cursor, width);
    editBox->setPosition(float((int32_t(width) - editBox->width) / 2), -float(kLineHeight / 2), 0.0f);
    editBox->updateVisuals();
}

void EditorPropertyWidgetText::open() {
    if (isReadOnly() || bEditing) return;
    bEditing = true;
    editBox->bDisabled = false;
    typed.clear();
    editBox->text.clear();
    rowHeight *= 2;
    if (qov && qov->pInputFocusManager) qov->pInputFocusManager->setFocus(editBox);
    announceChange();
}

void EditorPropertyWidgetText::close() {
    if (isReadOnly() || !bEditing) return;
    bEditing = false;
    editBox->bDisabled = true;
    const WString text = typed == WString(1, u'\x0008') ? WString() : typed;
    // An empty box left for another row keeps the value (nothing was typed); an empty text
    // committed into a number's row is refused as any other text it cannot take. (A text's row
    // keeps its value too: the Delete key's marker empties it.)
    const bool kept = typed.empty() && (editBox->bCommittedByLeaving || !takesNumbers());
    const bool taken = kept || property->fromString(text);
    rowHeight /= 2;
    if (taken) {
        announceChange();
    } else {
        refused = text;
        sendOwnEvent(kWidgetRefused);
    }
}

bool EditorPropertyWidgetText::takesNumbers() const {
    const RuntimeClass* cls = property ? property->getRuntimeClass() : nullptr;
    return cls && (property->valueRange() || cls == &PropertyDWORD::classRecord || cls == &PropertyUColor::classRecord);
}

bool EditorPropertyWidgetText::handleEvent(QovEvent* event) {
    if (event->kind != QovEvent::FOCUS_GAINED) return EditorPropertyWidget::handleEvent(event);
    open();
    return true;
}

bool EditorPropertyWidgetText::handleEventUp(QovEvent* event) {
    if (event->kind == kWidgetChanged && event->source == editBox) {
        close();
        return true;
    }
    return EditorPropertyWidget::handleEventUp(event);
}
