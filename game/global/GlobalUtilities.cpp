// The game object's utilities and its application of the configuration record to the engine.
#include "global/GlobalUtilities.h"

#include <cmath>

#include "audio/QovAudio.h"
#include "base/SharedRandom.h"
#include "core/Qov.h"
#include "global/Global.h"
#include "graphics/QovGraphics.h"
#include "input/QovInput.h"
#include "language/FormatThousands.h"
#include "language/TextIds.h"
#include "plat/Audio.h"
#include "screens/IrisWipe.h"
#include "screens/ScreenServices.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;

float reduceAngle(float a) {
    float r = std::fmod(a, kTwoPi);
    if (a < 0.0f) r += kTwoPi;
    return r;
}

} // namespace

void Global::applyConfiguration(int32_t width, int32_t height) {
    if (!qov) return;
    const int32_t fps = config.maximumFps > 0 ? config.maximumFps : 100;
    qov->timer.setPeriod(1.0 / double(fps));
    static const int32_t rates[3] = {11025, 22050, 44100};
    if (QovAudio* audio = qov->pQovAudio.get()) {
        const int32_t quality = config.soundQuality;
        audio->frequency = rates[quality >= 0 && quality <= 2 ? quality : 1];
    }
    if (config.bMuteAudio) {
        plat::audio::setConfig(plat::audio::kConfigSampleVolume, 0);
        plat::audio::setConfig(plat::audio::kConfigMusicVolume, 0);
        plat::audio::setConfig(plat::audio::kConfigStreamVolume, 0);
    } else {
        const auto volume = [](int32_t setting) { return uint32_t(float(setting) / 24.0f * 10000.0f); };
        plat::audio::setConfig(plat::audio::kConfigSampleVolume, volume(config.soundVolume));
        plat::audio::setConfig(plat::audio::kConfigMusicVolume, volume(config.musicVolume));
        plat::audio::setConfig(plat::audio::kConfigStreamVolume, volume(config.musicVolume));
    }
    if (QovGraphics* graphics = qov->pQovGraphics.get()) {
        graphics->changePresentationParameters(width, height, config.bFullScreen, config.bAllowLetterbox,
                                               config.bBilinearFilter, config.bUseVSync);
        graphics->bTextShadows = config.detailLevel >= 1;
    }
    IrisWipe::bSoftEdges = config.detailLevel > 0;
    if (QovInput* input = qov->pQovInput.get()) input->joystickDeadZone = 0.5 * double(config.joystickDeadZone) / 24.0;
}

WString formatThousands(int32_t value) {
    return formatThousands(int64_t(value), screen_services::text(TXT_THOUSANDSEPARATOR));
}

uint32_t randomColor() {
    const uint32_t mask = (nextSharedRandom() >> 16) % 6 + 1;
    uint32_t colour = 0xff000000u;
    for (int channel = 0; channel < 3; ++channel) {
        const uint32_t level = (mask & (1u << channel)) ? 255u : ((nextSharedRandom() >> 16) % 5) * 32u;
        colour |= level << (16 - 8 * channel);
    }
    return colour;
}

float fastAsin(float x) {
    const float* table = theGlobal ? theGlobal->asinTable : nullptr;
    const float a = std::fabs(x);
    if (!table) return std::asin(std::fmin(a, 1.0f));
    int k = int(a * 255.0f);
    if (k < 0) k = 0;
    if (k > 254) k = 254;
    const float f = (a - float(k) * (1.0f / 255.0f)) * 255.0f;
    return table[k] + (table[k + 1] - table[k]) * f;
}

void directionToAngles(float x, float y, float z, float* longitude, float* latitude) {
    float lon = std::atan2(z, x) + kPi / 2.0f;
    if (lon > kPi) lon -= kTwoPi;
    if (lon < -kPi) lon += kTwoPi;
    *longitude = lon;
    // A direction a little longer than 1 (rounding) keeps its pole instead of giving NaN.
    *latitude = std::asin(std::fmax(-1.0f, std::fmin(1.0f, y)));
}

float wrapAngle(float a, float b) {
    const float ra = reduceAngle(a), rb = reduceAngle(b);
    float d = rb - ra;
    if (rb > ra) {
        if (d >= kPi) d -= kTwoPi;
    } else if (ra > rb) {
        if (ra - rb >= kPi) d += kTwoPi;
    } else {
        d = 0.0f;
    }
    return d;
}

V3 rayToRectEdge(float x, float y, float z, float angle, const float rectangle[4]) {
    const float left = rectangle[0], top = rectangle[1], right = rectangle[2], bottom = rectangle[3];
    const float c = std::cos(angle), s = std::sin(angle);
    while (angle > kPi) angle -= kTwoPi;
    while (angle < -kPi) angle += kTwoPi;
    const float tl = std::atan2(top - y, left - x), bl = std::atan2(bottom - y, left - x);
    const float br = std::atan2(bottom - y, right - x), tr = std::atan2(top - y, right - x);
    float t;
    if (tr <= angle && angle < tl)
        t = std::fabs((top - y) / s);
    else if (angle >= tl || angle <= bl)
        t = std::fabs((left - x) / c);
    else if (angle > br)
        t = std::fabs((right - x) / c);
    else
        t = std::fabs((bottom - y) / s);
    return V3(x + t * c, y + t * s, z);
}
