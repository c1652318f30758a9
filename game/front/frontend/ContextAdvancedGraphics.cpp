#include "frontend/ContextAdvancedGraphics.h"

#include <algorithm>

#include "core/Qov.h"
#include "frontend/MenuScreenParts.h"
#include "graphics/QovGraphics.h"
#include "graphics/VideoMode.h"
#include "gui/CheckBox.h"
#include "gui/SpinBox.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextAdvancedGraphics, ContextMenu, nullptr)

namespace {

QovGraphics* graphicsDevice() { return qov ? qov->pQovGraphics.get() : nullptr; }

} // namespace

ContextAdvancedGraphics::ContextAdvancedGraphics() {
    const auto text = &GameServices::text;
    menu_parts::useMenuBackground(*this);
    if (QovGraphics* graphics = graphicsDevice()) {
        // The box shows the mode in use, so that leaving it untouched keeps that mode.
        const int32_t w = graphics->videoModeWidth, h = graphics->videoModeHeight;
        const std::vector<const VideoMode*> modes = graphics->videoModes();
        bool placed = w <= 0 || h <= 0 || std::any_of(modes.begin(), modes.end(), [&](const VideoMode* mode) {
                          return mode->width == w && mode->height == h;
                      });
        const VideoMode inUse(w, h);
        auto add = [&](const VideoMode& mode) {
            if (mode.width == w && mode.height == h) modeIndex = int32_t(modeNames.size());
            modeNames.push_back(graphics->getModeName(mode));
            modeSizes.emplace_back(mode.width, mode.height);
        };
        for (const VideoMode* mode : modes) {
            if (!placed && (mode->width > w || (mode->width == w && mode->height > h))) {
                add(inUse);
                placed = true;
            }
            add(*mode);
        }
        if (!placed) add(inUse);
    }
    menu_parts::addTitle(*this, TXT_ADVANCEDOPTIONS);
    GameConfigurationRecord* config = gameServices().configuration();
    const float s = float(itemSpacing);
    const float f = gLayoutDirectionF;
    int32_t y = int32_t(2.5f * s);
    // A device that lists no mode (no window) offers nothing to choose; the mode then stays.
    if (!modeNames.empty())
        addItem(new TextSpinBox(0.0f, float(y), 0.0f, &modeIndex, 0, int32_t(modeNames.size()) - 1, &modeNames,
                                text(TXT_VIDEOMODE), text(TXT_VIDEOMODEHINT)));
    if (config) {
        y -= itemSpacing;
        addItem(new SpinBox(0.0f, float(y), 0.0f, &config->maximumFps, 25, 125, 5, text(TXT_MAXIMUMFPS),
                            text(TXT_MAXIMUMFPSHINT)));
        y -= itemSpacing;
        fullScreenBox = new CheckBox(-103.0f * f, float(y), 0.0f, &config->bFullScreen, text(TXT_FULLSCREEN),
                                     text(TXT_FULLSCREENHINT));
        addItem(fullScreenBox);
        letterboxBox = new CheckBox(103.0f * f, float(y), 0.0f, &config->bAllowLetterbox, text(TXT_LETTERBOX),
                                    text(TXT_LETTERBOXHINT));
        addItem(letterboxBox);
        y -= itemSpacing;
        addItem(new CheckBox(-103.0f * f, float(y), 0.0f, &config->bUseVSync, text(TXT_VSYNC), text(TXT_VSYNCHINT)));
        y -= itemSpacing;
        addItem(new CheckBox(-103.0f * f, float(y), 0.0f, &config->bBilinearFilter, text(TXT_BILINEARFILTER),
                             text(TXT_BILINEARFILTERHINT)));
        y -= itemSpacing;
        addItem(new CheckBox(-103.0f * f, float(y), 0.0f, &config->bShowFps, text(TXT_SHOWFPS), text(TXT_SHOWFPSHINT)));
    }
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextAdvancedGraphics::~ContextAdvancedGraphics() = default;

void ContextAdvancedGraphics::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (letterboxBox) letterboxBox->bDisabled = !*fullScreenBox->value;
}

void ContextAdvancedGraphics::onDeactivate(bool popped) {
    ContextMenu::onDeactivate(popped);
    if (!popped) return;
    int32_t width = -1, height = -1;
    if (modeIndex >= 0 && size_t(modeIndex) < modeSizes.size()) {
        width = modeSizes[size_t(modeIndex)].first;
        height = modeSizes[size_t(modeIndex)].second;
    }
    gameServices().applyConfiguration(width, height);
}
