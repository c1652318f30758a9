#include "frontend/ContextAdvancedGraphics.h"

#include "core/Qov.h"
#include "frontend/MenuScreenParts.h"
#include "graphics/QovGraphics.h"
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
        // The first mode of the configured size; the first mode of all when none has it.
        bool found = false;
        for (const VideoMode* mode : graphics->videoModes()) {
            if (!found && mode->width == graphics->videoModeWidth && mode->height == graphics->videoModeHeight) {
                modeIndex = int32_t(modeNames.size());
                found = true;
            }
            modeNames.push_back(graphics->getModeName(*mode));
        }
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
    if (QovGraphics* graphics = graphicsDevice()) {
        const std::vector<const VideoMode*> modes = graphics->videoModes();
        if (modeIndex >= 0 && size_t(modeIndex) < modes.size()) {
            width = modes[size_t(modeIndex)]->width;
            height = modes[size_t(modeIndex)]->height;
        }
    }
    gameServices().applyConfiguration(width, height);
}
