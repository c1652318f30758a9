// Choice lists: the buttons, their layout, opening and closing.
#include "editor/EditorPropertyWidgetChoiceList.h"

#include "gui/GUIbutton.h"
#include "object/QovEvent.h"

void EditorPropertyWidgetChoiceList::addChoice(const WString& caption) {
    auto* button = new GUIbutton(theme, 8);
    button->captionLocation = -4;
    button->caption = caption;
    button->setSize(kButtonWidth, kLineHeight);
    addItem(button);
    button->bDisabled = true;
    buttons.push_back(button);
}

void EditorPropertyWidgetChoiceList::layout(V3* cursor, float width) {
    EditorPropertyWidget::layout(cursor, width);
    for (size_t k = 1; k <= buttons.size(); ++k) {
        buttons[k - 1]->setPosition(float((int32_t(width) - kButtonWidth) / 2),
                                    float(-int32_t(k) * kLineHeight - kLineHeight / 2 + rowHeight / 2), 0.0f);
        buttons[k - 1]->updateVisuals();
    }
}

void EditorPropertyWidgetChoiceList::open() {
    if (isReadOnly() || bOpen) return;
    bOpen = true;
    for (GUIbutton* b : buttons) b->bDisabled = false;
    rowHeight = int32_t(buttons.size() + 1) * rowHeight;
    announceChange();
}

void EditorPropertyWidgetChoiceList::close() {
    if (isReadOnly() || !bOpen) return;
    bOpen = false;
    for (GUIbutton* b : buttons) b->bDisabled = true;
    rowHeight = rowHeight / int32_t(buttons.size() + 1);
    announceChange();
}

bool EditorPropertyWidgetChoiceList::handleEvent(QovEvent* event) {
    if (event->kind != QovEvent::FOCUS_GAINED) return EditorPropertyWidget::handleEvent(event);
    open();
    return true;
}

bool EditorPropertyWidgetChoiceList::handleEventUp(QovEvent* event) {
    if (event->kind == GUIbutton::kButtonPressed && !isReadOnly()) {
        for (size_t k = 0; k < buttons.size(); ++k)
            if (event->source == buttons[k]) {
                choose(int32_t(k));
                return true;
            }
    }
    return EditorPropertyWidget::handleEventUp(event);
}
