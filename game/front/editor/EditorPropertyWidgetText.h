// A panel row for a number, a string or a colour: the focus opens an edit box below the
// value; what is typed there goes through the descriptor's parser when the box commits
// (Enter, Tab, Delete or the loss of focus). An empty box left for elsewhere keeps the value, as
// does an empty box committed in a text's row; the Delete key's marker sets the empty value.
// Text the descriptor cannot take (no number where one is wanted, the empty text committed in
// a number's row) leaves the value as it was and is announced as refused.
#pragma once

#include "editor/EditorPropertyWidget.h"

class GUIeditField;

class EditorPropertyWidgetText : public EditorPropertyWidget {
public:
    EditorPropertyWidgetText(Property* property, GUItheme* theme);

    void layout(V3* cursor, float width) override;
    // Open: the box is shown empty with the focus and the row doubles its height. Close: the
    // typed text is handed to the descriptor and the row halves again; a refused text is kept
    // in `refused` and the row announces kWidgetRefused instead of a change.
    void open() override;
    void close() override;
    bool handleEvent(QovEvent* event) override;
    // A number's row (a range, or a hexadecimal word or colour), which no empty text fills.
    bool takesNumbers() const;
    bool handleEventUp(QovEvent* event) override;

    GUIeditField* editBox; // a child
    WString typed;         // the box's bound text
    WString refused;       // the text the descriptor refused last (empty for the Delete marker)
    bool bEditing = false;
};
