// A spin box that shows a text for each value instead of the number: a language text counted
// from a first id, or an entry of a list the caller keeps.
#pragma once

#include <vector>

#include "gui/SpinBox.h"

class TextSpinBox : public SpinBox {
public:
    // Value v shows the current language's text firstTextId + v (step 1).
    TextSpinBox(float x, float y, float z, int32_t* value, int32_t minimum, int32_t maximum, int32_t firstTextId,
                const WString& caption, const WString& description);
    // Value v shows texts[v] (step 1); the list stays the caller's and must outlive the item.
    TextSpinBox(float x, float y, float z, int32_t* value, int32_t minimum, int32_t maximum,
                const std::vector<WString>* texts, const WString& caption, const WString& description);

    // The value's text, shrunk to fit between the arrows.
    void renderContent(const V3& position) override;
    // The text shown for the current value; empty when the value names no text.
    WString valueText() const;

    int32_t firstTextId = 0;
    const std::vector<WString>* texts = nullptr;
};
