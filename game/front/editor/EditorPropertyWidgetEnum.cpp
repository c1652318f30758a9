// Enumeration rows.
#include "editor/EditorPropertyWidgetEnum.h"

#include "base/Format.h"
#include "property/Property.h"

EditorPropertyWidgetEnum::EditorPropertyWidgetEnum(Property* property, GUItheme* theme, int32_t count,
                                                   const char16_t* const* names)
    : EditorPropertyWidgetChoiceList(property, theme) {
    for (int32_t k = 0; k < count; ++k)
        addChoice(names && names[k] ? WString(names[k]) : formatString(u"%d", k));
}

void EditorPropertyWidgetEnum::choose(int32_t k) {
    property->fromString(formatString(u"%d", k));
    close();
}
