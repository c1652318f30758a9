// A panel row for a container of descriptors: a click folds or unfolds the rows of its
// children, which stand indented below it.
#pragma once

#include "editor/EditorPropertyWidget.h"

class EditorPropertyWidgetGroup : public EditorPropertyWidget {
public:
    EditorPropertyWidgetGroup(Property* property, GUItheme* theme, bool expanded = true);

    // The row, then (when expanded) every child row 10 pixels narrower, indented on the left
    // and flush on the right; the cursor ends below the last of them.
    void layout(V3* cursor, float width) override;
    bool handleEvent(QovEvent* event) override;
    // Folded over plain values only (a position, a scale): those values, comma-separated, so
    // that the row shows what it hides; otherwise the descriptor's text.
    WString valueText() const override;

    bool bExpanded;
};
