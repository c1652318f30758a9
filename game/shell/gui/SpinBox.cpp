#include "gui/SpinBox.h"

#include <algorithm>

#include "base/Format.h"
#include "camera/Camera.h"
#include "core/Qov.h"
#include "font/FontLanguage.h"
#include "font/FontQuad.h"
#include "input/QovInput.h"
#include "render/Skin.h"
#include "screen/Context.h"

namespace {

// How close to an arrow point a press must land to step the value.
constexpr float kArrowReach = 50.0f;
// The arrows' glyphs sit this far inside the frame; their press points a little farther.
constexpr float kArrowGlyphInset = 15.0f;
constexpr float kArrowPointInset = 24.0f;

bool spinRightToLeft() { return FontLanguage::current().bRightToLeft; }

} // namespace

SpinBox::SpinBox(float x, float y, float z, int32_t* value, int32_t minimum, int32_t maximum, int32_t step,
                 const WString& caption, const WString& description)
    : MenuItem(x, y, z, caption, description), value(value), minimum(minimum), maximum(maximum), step(step) {}

SpinBox::~SpinBox() = default;

V3 SpinBox::arrowPoint(bool right) {
    const float half = 0.5f * pSkin->width - kArrowPointInset;
    V3 point;
    local2world(&point, right ? half : -half, 0.0f, 0.0f);
    return point;
}

void SpinBox::tick(double time, double dt) {
    const V3 itemAt = position;
    MenuItem::tick(time, dt);
    QovInput* input = QovInput::installed();
    if (bDisabled || !bHovered || !input || !input->isAnyPointerPressed()) return;
    auto* context = qov ? dynamic_cast<Context*>(qov->pCurrentContext) : nullptr;
    if (!context) return;
    const V3 m = context->mouse;
    // Right to left the left arrow counts up.
    const int32_t leftStep = spinRightToLeft() ? step : -step;
    if (m.x < itemAt.x && m.isWithinDistance(arrowPoint(false), kArrowReach)) *value += leftStep;
    if (m.x > itemAt.x && m.isWithinDistance(arrowPoint(true), kArrowReach)) *value -= leftStep;
    if (*value < minimum) *value = minimum;
    if (*value > maximum) *value = maximum;
    onClicked();
}

void SpinBox::render() {
    MenuItem::render();
    if (bHidden || bDisabled) return;
    uint32_t colour;
    QovInput* input = QovInput::installed();
    if (input && input->inputMode == QovInput::INPUT_TOUCH) {
        colour = colourNormal | 0xff000000u;
    } else {
        const uint32_t alpha = uint32_t(255.0 * std::clamp(hoverLevel, 0.0, 1.0));
        colour = (colourHover & 0x00ffffffu) | alpha << 24;
    }
    // An arrow that leads nowhere is not drawn: left to right the left arrow counts down.
    const bool rtl = spinRightToLeft();
    const bool showLeft = rtl ? *value < maximum : *value > minimum;
    const bool showRight = rtl ? *value > minimum : *value < maximum;
    const float reach = baseScale * (0.5f * pSkin->width - kArrowGlyphInset);
    Renderable arrow;
    if (showLeft) {
        const V3 at(position.x - reach, position.y, position.z);
        arrow.setup(nullptr, &at, &rotation, &scale, nullptr, nullptr);
        arrow.color = colour;
        font->drawText(&arrow, 0x12, WString(1, u'\x0007'));
    }
    if (showRight) {
        const V3 at(position.x + reach, position.y, position.z);
        arrow.setup(nullptr, &at, &rotation, &scale, nullptr, nullptr);
        arrow.color = colour;
        font->drawText(&arrow, 0x18, WString(1, u'\x0008'));
    }
}

V3 SpinBox::getNavigationPoint(int32_t index) {
    if (index != 0 && index != 1) return V3(-1.0f, -1.0f, -1.0f);
    const float half = 0.5f * pSkin->width - kArrowPointInset;
    auto* context = static_cast<Context*>(findContext());
    return context->camera->worldToScreen(position.x + (index == 0 ? -half : half), position.y, position.z);
}

void SpinBox::renderContent(const V3& at) { drawValueText(at, scale, formatString(u"%d", *value)); }
