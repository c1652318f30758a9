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
#include "screens/IrisWipe.h"
#include "services/GameServices.h"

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
        QovAudio::setVolumes(0, 0, 0);
    } else {
        const auto volume = [](int32_t setting) { return uint32_t(float(setting) / 24.0f * 10000.0f); };
        QovAudio::setVolumes(volume(config.soundVolume), volume(config.musicVolume), volume(config.musicVolume));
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
    return formatThousands(int64_t(value), GameServices::text(TXT_THOUSANDSEPARATOR));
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
