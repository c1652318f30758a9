#include "gui/Slider.h"

#include <algorithm>

#include "font/FontLanguage.h"
#include "services/GameServices.h"

namespace {

constexpr float kBarSpacing = 7.0f;
constexpr float kFirstBar = -84.0f;

} // namespace

Slider::Slider(float x, float y, float z, int32_t* value, int32_t minimum, int32_t maximum, const WString& caption,
               const WString& description)
    : SpinBox(x, y, z, value, minimum, maximum, 1, caption, description) {}

void Slider::renderContent(const V3&) {
    const float direction = FontLanguage::current().bRightToLeft ? -1.0f : 1.0f;
    // The value is bounded by the slider's own range before it counts bars.
    const int32_t bars = std::min(*value, maximum);
    const WString bar = u"|";
    const V3 unit(1.0f, 1.0f, 1.0f);
    for (int32_t i = 0; i < bars; ++i) {
        V3 at;
        local2world(&at, direction * (kBarSpacing * float(i) + kFirstBar), 0.0f, 0.0f);
        drawValueText(at, unit, bar);
    }
}

void Slider::onClicked() {
    SpinBox::onClicked();
    gameServices().applyConfiguration(-1, -1);
}
