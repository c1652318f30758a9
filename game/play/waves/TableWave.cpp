// The shared wave starts.
#include "waves/TableWave.h"

#include <cmath>

#include "base/Fatal.h"
#include "controller/GameController.h"
#include "math/Angles.h"
#include "wire/Packet.h"

namespace {


float visibleWidth() {
    GameController* gc = Wave::controller();
    if (!gc) return 0.0f;
    float area[4];
    gc->getVisibleArea(area);
    return area[2] - area[0];
}

} // namespace

TableWave::TableWave(uint32_t classID) : kind_(waveKindOf(classID)) {
    if (!kind_) QOV_ERROR(u"Wave class without its row.");
    titleTextId = kind_->title;
    subtitleTextId = kind_->subtitle;
    bAllKilledBonus = kind_->cleanSweep;
}

void TableWave::netSerializePhases(Packet* packet, int32_t lastState) {
    Wave::netSerializeState(packet);
    if (packet->hasError()) return;
    // Read into locals: a refused packet leaves the wave's phase as it was.
    int32_t phase = state;
    int32_t phaseGoto = stateGoto;
    float inState = static_cast<float>(timeInState);
    packet->doInt(phase);
    packet->doInt(phaseGoto);
    packet->doHalf(inState);
    if (packet->isWriting() || packet->hasError()) return;
    if (phase < 0 || phase > lastState || phaseGoto < 0 || phaseGoto > lastState || !(inState >= 0.0f) ||
        !std::isfinite(inState)) {
        packet->setError();
        return;
    }
    state = phase;
    stateGoto = phaseGoto;
    timeInState = inState;
}

int32_t TableWave::screenWidth() {
    GameController* gc = controller();
    return gc ? gc->playFieldWidth : 0;
}

int32_t TableWave::screenHeight() {
    GameController* gc = controller();
    return gc ? gc->playFieldHeight : 0;
}

void TableWave::local_startWave() {
    // A boss wave is marked before the base start reads the flag and the music.
    if (kind_->boss) {
        bBossWave = true;
        if (kind_->bossMusic != 0) musicTrack = kind_->bossMusic;
    }
    Wave::local_startWave();

    const float w = static_cast<float>(screenWidth());
    const float h = static_cast<float>(screenHeight());
    const float zoomed = variant != 0 ? 1.25f : 1.0f;
    switch (kind_->start) {
    case WaveStart::Base:
        break;
    case WaveStart::VariantScale:
        viewScale = zoomed;
        break;
    case WaveStart::AlwaysZoomed:
        viewScale = 1.25f;
        break;
    case WaveStart::GridSpin:
        scrollAngle = variant != 0 ? kAnglePi : 0.0f;
        viewScale = zoomed;
        showZoneWarning(0.0f, 0.0f, 0.0f, h * 0.7f * 0.5f, true);
        break;
    case WaveStart::GridRipple:
        viewScale = zoomed;
        showZoneWarning(0.0f, 0.0f, 0.0f, h * 0.25f * 0.5f, true);
        break;
    case WaveStart::Crossing360:
        showZoneWarning((w * -0.8f * 0.5f) * viewScale, (h * -0.8f * 0.5f) * viewScale, 0.0f, 200.0f, false);
        showZoneWarning((w * 0.8f * 0.5f) * viewScale, (h * -0.8f * 0.5f) * viewScale, 0.0f, 200.0f, false);
        break;
    case WaveStart::SafeRingWide:
        showZoneWarning(0.0f, 0.0f, 0.0f, h * 0.7f * 0.5f, true);
        break;
    case WaveStart::SafeRingSmall:
        showZoneWarning(0.0f, 0.0f, 0.0f, h * 0.25f * 0.5f, true);
        break;
    case WaveStart::MarchingColumns:
        scrollAngle = kAnglePi;
        showZoneWarning(-0.375f * w * viewScale, 0.0f, 0.0f, static_cast<float>(screenHeight() / 2), false);
        break;
    case WaveStart::SpawnerCrossing:
        showZoneWarning(0.0f, -h * viewScale, 0.0f, static_cast<float>(screenWidth() / 2), true);
        break;
    case WaveStart::UShape:
        showZoneWarning(0.0f * viewScale, h * -0.9f * 0.5f * viewScale, 0.0f, static_cast<float>(screenWidth() / 4),
                        true);
        break;
    case WaveStart::Surfing: {
        const float wv = visibleWidth();
        showZoneWarning(wv * 0.5f * -0.8f * viewScale, 0.0f, 0.0f, 100.0f, false);
        showZoneWarning(wv * 0.5f * 0.8f * viewScale, 0.0f, 0.0f, 100.0f, false);
        break;
    }
    case WaveStart::Centipede:
        scrollAngle = -kAnglePi / 2.0f;
        viewScale = 1.0f;
        break;
    case WaveStart::CornFireworks:
        scrollAngle = -kAnglePi / 2.0f;
        showZoneWarning(0.0f, -h * viewScale, 0.0f, static_cast<float>(screenWidth() / 2), false);
        break;
    case WaveStart::DoubleView:
        viewScale = 2.0f;
        break;
    case WaveStart::DoubleViewReversed:
        scrollAngle = kAnglePi;
        viewScale = 2.0f;
        break;
    case WaveStart::ZoomedTopRing:
        viewScale = 1.25f;
        showZoneWarning(0.0f, -0.7f * (h / 2.0f) * viewScale, 0.0f, 200.0f, false);
        break;
    case WaveStart::WideView:
        viewScale = 1.5f;
        break;
    case WaveStart::Infinity8: {
        // The wave's speed factor stays 1 here.
        const float f = 1.0f;
        showZoneWarning((h * 0.6f * 0.5f) * f, (h * -0.9f * 0.5f) * f, f * 0.0f, static_cast<float>(screenWidth() / 4),
                        false);
        break;
    }
    }
}
