// One row of the level editor's property panel: a symbol and the descriptor's name on the
// left, its value on the right. The row reads and writes the described member only through
// its descriptor; the subclasses add what a kind of descriptor can do (expand, toggle, choose,
// type a value, pick an object or resource, run an action). A read-only row only shows its
// value: the editor's own marks (flag 8) and every value no level file keeps (isReadOnly).
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "gui/GUIitem.h"
#include "math/V3.h"

class Property;

class EditorPropertyWidget : public GUIitem {
public:
    // The kind of the event by which a row announces a changed value or size.
    static constexpr int kWidgetChanged = 8;
    // The kind of the event by which a row announces typed text its descriptor refused (the
    // value is unchanged; the row's size changed).
    static constexpr int kWidgetRefused = 9;
    static constexpr int32_t kLineHeight = 10;

    // `property` is not owned: it lives in the editor screen's property holder for as long
    // as the panel does.
    EditorPropertyWidget(Property* property, GUItheme* theme);

    void render() override;
    // Places the row at the cursor (centred on its x, its top on its y) with the width, and
    // moves the cursor down past it.
    virtual void layout(V3* cursor, float width);
    // Show or hide the row's list or edit box (nothing for plain rows).
    virtual void open() {}
    virtual void close() {}

    bool isReadOnly() const;
    // What the row shows on its right: the descriptor's text.
    virtual WString valueText() const;
    // Sends a widget-changed event up the tree (the panel lays itself out again and tells
    // the edited object).
    void announceChange();

    Property* property;
    WString label;
    int32_t rowHeight = kLineHeight;
};
