// Flag-bit rows.
#include "editor/EditorPropertyWidgetBitflag.h"

#include "gui/GUIbutton.h"

namespace {
constexpr char16_t kSet = 0x0E, kClear = 0x0D; // the tiny font's check marks
constexpr int32_t kBits = 32;
} // namespace

EditorPropertyWidgetBitflag::EditorPropertyWidgetBitflag(Property* property, GUItheme* theme, int32_t* word,
                                                         const char16_t* const* names)
    : EditorPropertyWidgetChoiceList(property, theme), word(word) {
    label = WString(1, char16_t(0x83));
    for (int32_t k = 0; names && names[k] && k < kBits; ++k)
        addChoice(WString(1, (uint32_t(*word) >> k) & 1u ? kSet : kClear) + names[k]);
}

void EditorPropertyWidgetBitflag::choose(int32_t k) {
    *word = int32_t(uint32_t(*word) ^ (1u << k));
    WString& caption = buttons[size_t(k)]->caption;
    if (!caption.empty()) caption[0] = (uint32_t(*word) >> k) & 1u ? kSet : kClear;
    announceChange();
}
