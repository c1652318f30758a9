// A panel row for an enumerated member: one button per choice (named by the descriptor's
// table, or by its number); a choice sets the value and closes the list.
#pragma once

#include "editor/EditorPropertyWidgetChoiceList.h"

class EditorPropertyWidgetEnum : public EditorPropertyWidgetChoiceList {
public:
    // `count` choices; `names` may be null (then the buttons read "0", "1", ...).
    EditorPropertyWidgetEnum(Property* property, GUItheme* theme, int32_t count, const char16_t* const* names);

protected:
    void choose(int32_t k) override;
};
