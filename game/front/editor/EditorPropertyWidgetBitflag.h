// A panel row for a word of flag bits: one check button per named bit; a button turns its
// bit over and the list stays open.
#pragma once

#include <cstdint>

#include "editor/EditorPropertyWidgetChoiceList.h"

class EditorPropertyWidgetBitflag : public EditorPropertyWidgetChoiceList {
public:
    // `names`: the bits' names, ending with null (may be null: no buttons).
    EditorPropertyWidgetBitflag(Property* property, GUItheme* theme, int32_t* word, const char16_t* const* names);

    int32_t* word; // not owned: the described member

protected:
    void choose(int32_t k) override;
};
