// The HUD's two number-driven gauges: the weapon heat gauge with its overheat beep, and the
// destruction meter (damage per second over the last quarter of a second).
#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "hud/ContextHud.h"
#include "hud/DestructionEntry.h"
#include "render/Quad.h"
#include "util/ColorBlend.h"

namespace {

// Layer i starts filling at heat 0.1 i and is full at 0.96 + 0.01 i.
constexpr float kLayerStart[5] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f};
constexpr float kLayerSpan[5] = {0.96f, 0.87f, 0.78f, 0.69f, 0.60f};
// The beep arms below 70 % heat and sounds above 85 %.
constexpr float kArmAboveReserve = 0.3f;
constexpr float kBeepBelowReserve = 0.15f;
constexpr double kDestructionWindow = 0.25;
// A rate of 8000 damage a second fills the bar; the bar never rests below its floor.
constexpr float kDestructionFullRate = 8000.0f;
constexpr float kDestructionFloor = 0.025f;

} // namespace

float ContextHud::heatLayerProgress(int32_t layer, float heat) {
    const int32_t i = std::clamp(layer, 0, 4);
    return (heat - kLayerStart[i]) / kLayerSpan[i];
}

void ContextHud::updateHeatGauge(float heatReserve, bool overheated) {
    const float h = 1.0f - heatReserve;
    const uint32_t colour = overheated ? 0xFF808080u : 0xFFFFFFFFu;
    for (int32_t i = 0; i < 5; ++i) {
        heatBars[i]->setProgress(heatLayerProgress(i, h));
        heatBars[i]->color = colour;
    }
}

bool ContextHud::updateOverheatWarning(float heatReserve) {
    if (heatReserve > kArmAboveReserve) bOverheatArmed = true;
    if (heatReserve < kBeepBelowReserve && bOverheatArmed) {
        bOverheatArmed = false;
        return true;
    }
    return false;
}

void ContextHud::updateDestructionMeter(float damageDealt) {
    if (damageDealt > 0.0f) destructionEntries.addChild(new DestructionEntry(damageDealt, time));
    float sum = 0.0f;
    for (ChildIterator it(&destructionEntries, ChildIterator::DESTROY_DELETED); !it.done; it.advance()) {
        auto* entry = static_cast<DestructionEntry*>(it.current);
        if (entry->time < time - kDestructionWindow)
            entry->bDeleted = true;
        else
            sum += entry->amount;
    }
    const float d = 4.0f * sum;
    destructionLevel.tick(time, dt);
    const float t = std::min(d / kDestructionFullRate + kDestructionFloor, 1.0f);
    if (t > destructionLevel.value) {
        destructionLevel.setValue(t);
        destructionLevel.setTarget(0.0f, 0.0f);
    }
    const float level = destructionLevel.value;
    destructionBar->setProgress(level);
    destructionText->text.clear();
    if (d <= 0.0f) return;
    const auto n = static_cast<int32_t>(std::trunc(d));
    destructionText->text = side < 0 ? formatString(u"\x0004%d", n) : formatString(u"%d\x0003", n);
    destructionText->color = interpolateColor(0xFF004080u, 0xFF00FFFFu, level);
    const float f = std::clamp(level - 0.5f, -0.5f, 0.45f);
    const auto* skin = dynamic_cast<const Quad*>(destructionBar->pSkin);
    const float height = skin ? skin->height : 0.0f;
    destructionText->setPosition(destructionBar->position.x - float(side), destructionBar->position.y + f * height,
                                 destructionBar->position.z);
}
