// Yes/no rows.
#include "editor/EditorPropertyWidgetBool.h"

#include "object/QovEvent.h"
#include "property/PropertyBool.h"

bool EditorPropertyWidgetBool::handleEvent(QovEvent* event) {
    if (event->kind != QovEvent::CLICK) return EditorPropertyWidget::handleEvent(event);
    if (isReadOnly()) return true;
    auto* descriptor = static_cast<PropertyBool*>(property);
    *descriptor->pData = !*descriptor->pData;
    announceChange();
    return true;
}
