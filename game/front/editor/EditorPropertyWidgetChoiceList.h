// What the enumeration and bit-flag rows share: a list of buttons, one line each, that the
// focus opens below the row's first line, flush with its right edge.
#pragma once

#include <vector>

#include "editor/EditorPropertyWidget.h"

class GUIbutton;

class EditorPropertyWidgetChoiceList : public EditorPropertyWidget {
public:
    static constexpr int32_t kButtonWidth = 100;

    void layout(V3* cursor, float width) override;
    // Open: the buttons are shown and the row grows by one line per button. Close: hidden
    // again. Neither for a read-only descriptor.
    void open() override;
    void close() override;
    bool handleEvent(QovEvent* event) override;
    bool handleEventUp(QovEvent* event) override;

    std::vector<GUIbutton*> buttons; // children
    bool bOpen = false;

protected:
    using EditorPropertyWidget::EditorPropertyWidget;
    void addChoice(const WString& caption);
    // The k-th button (from 0) was pressed.
    virtual void choose(int32_t k) = 0;
};
