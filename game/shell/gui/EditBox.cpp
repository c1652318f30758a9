#include "gui/EditBox.h"

#include <cmath>

#include "font/FontQuad.h"
#include "input/QovInput.h"

namespace {

WString defaultAllowed() {
    WString set;
    for (char16_t c = 0x21; c <= 0x5F; ++c) set += c;
    set += u'\''; // stands where the backquote would, which stays out
    for (char16_t c = 0x61; c <= 0x7D; ++c) set += c;
    set += u' ';
    return set;
}

} // namespace

const WString EditBox::kDefaultAllowedCharacters = defaultAllowed();

EditBox::EditBox(float x, float y, float z, WString* boundText, int32_t maxLength, const WString& caption,
                 const WString& description)
    : MenuItem(x, y, z, caption, description), text(boundText ? *boundText : WString()), maxLength(maxLength),
      boundText(boundText) {}

void EditBox::onKeyTyped() {}

void EditBox::commitText() {
    if (boundText && boundText != &text) *boundText = text;
}

void EditBox::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    if (bDisabled || !bHovered) {
        bCaretVisible = false;
        return;
    }
    const QovInput* input = QovInput::installed();
    const char16_t c = input ? input->typedChar : 0;
    if (c == 8) {
        if (!text.empty()) text.pop_back();
    } else if (c != 0) {
        if (int32_t(text.size()) < maxLength && allowedCharacters.find(c) != WString::npos) text += c;
        onKeyTyped();
    }
    commitText();
    bCaretVisible = int64_t(std::trunc(time * 8.0)) % 2 == 0;
}

void EditBox::renderContent(const V3& at) {
    const float fit = captionFitScale(text);
    const float w = font->measureText(false, nullptr, 0, text + u"_").width;
    const V3 place(at.x - std::trunc(w * fit * 0.5f), at.y, at.z);
    const V3 textScale(scale.x * fit, scale.y * fit, scale.z * fit);
    Renderable r;
    r.setup(nullptr, &place, &rotation, &textScale, nullptr, nullptr);
    r.color = captionColour;
    font->drawText(&r, 18, bCaretVisible ? text + u"_" : text);
}
