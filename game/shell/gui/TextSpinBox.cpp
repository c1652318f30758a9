#include "gui/TextSpinBox.h"

#include "services/GameServices.h"

TextSpinBox::TextSpinBox(float x, float y, float z, int32_t* value, int32_t minimum, int32_t maximum,
                         int32_t firstTextId, const WString& caption, const WString& description)
    : SpinBox(x, y, z, value, minimum, maximum, 1, caption, description), firstTextId(firstTextId) {}

TextSpinBox::TextSpinBox(float x, float y, float z, int32_t* value, int32_t minimum, int32_t maximum,
                         const std::vector<WString>* texts, const WString& caption, const WString& description)
    : SpinBox(x, y, z, value, minimum, maximum, 1, caption, description), texts(texts) {}

WString TextSpinBox::valueText() const {
    // The value may come from a user file: outside the item's range it names no text of the
    // item's own (an id past the last would be some other text), so nothing is shown.
    if (*value < minimum || *value > maximum) return WString();
    if (firstTextId != 0) return GameServices::text(firstTextId + *value);
    if (texts && *value >= 0 && size_t(*value) < texts->size()) return (*texts)[size_t(*value)];
    return WString();
}

void TextSpinBox::renderContent(const V3& position) {
    const WString text = valueText();
    const float fit = captionFitScale(text);
    drawValueText(position, V3(scale.x * fit, scale.y * fit, scale.z * fit), text);
}
