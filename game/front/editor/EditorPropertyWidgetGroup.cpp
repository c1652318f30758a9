// Container rows: folding and the indented layout of the children.
#include "editor/EditorPropertyWidgetGroup.h"

#include "editor/EditorPropertyWidgetPointer.h"
#include "object/QovEvent.h"

EditorPropertyWidgetGroup::EditorPropertyWidgetGroup(Property* property, GUItheme* theme, bool expanded)
    : EditorPropertyWidget(property, theme), bExpanded(expanded) {
    label = WString(1, char16_t(0x80));
    colourNormal = 0xFFC0FFFFu;
}

void EditorPropertyWidgetGroup::layout(V3* cursor, float width) {
    EditorPropertyWidget::layout(cursor, width);
    setChildrenDisabled(!bExpanded);
    if (!bExpanded) return;
    V3 inner(5.0f, -float(rowHeight / 2), 0.0f);
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* row = dynamic_cast<EditorPropertyWidget*>(static_cast<QovBase*>(c)))
            row->layout(&inner, width - 10.0f);
    cursor->y += float(rowHeight / 2) + inner.y;
}

bool EditorPropertyWidgetGroup::handleEvent(QovEvent* event) {
    if (event->kind != QovEvent::CLICK) return EditorPropertyWidget::handleEvent(event);
    bExpanded = !bExpanded;
    announceChange();
    return true;
}

WString EditorPropertyWidgetGroup::valueText() const {
    if (bExpanded || !firstChild) return EditorPropertyWidget::valueText();
    WString values;
    for (BasicLink* c = firstChild; c; c = c->next) {
        auto* row = dynamic_cast<EditorPropertyWidgetText*>(static_cast<QovBase*>(c));
        if (!row || dynamic_cast<EditorPropertyWidgetPointer*>(row)) return EditorPropertyWidget::valueText();
        values += (values.empty() ? u"" : u", ") + row->valueText();
    }
    return values;
}
