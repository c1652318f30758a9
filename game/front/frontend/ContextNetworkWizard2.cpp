#include "frontend/ContextNetworkWizard2.h"

#include <cmath>

#include "base/Format.h"
#include "core/Qov.h"
#include "effects/DebrisEmitter.h"
#include "frontend/ContextNetworkConfig.h"
#include "frontend/WizardPage.h"
#include "global/Global.h"
#include "graphics/QovGraphics.h"
#include "gui/MenuButton.h"
#include "gui/MessageViewer.h"
#include "language/TextIds.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "scene/ProgressBar.h"
#include "screens/ContextManager.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextNetworkWizard2, ContextMenu, nullptr)

ContextNetworkWizard2::ContextNetworkWizard2() {
    wizard_page::setUp(*this, TXT_FPSTESTTITLE);

    messages = new MessageViewer();
    addChild(messages);
    messages->position = V3(0.0f, -0.5f * 9.0f * messages->lineStep, 0.0f);

    wizard_page::addCancelButton(*this);
    nextButton = wizard_page::addNextButton(*this);
    nextButton->bDisabled = true;

    const float H = float(qov->pQovGraphics->screenHeight);
    progressBar = new ProgressBar(ResourceManager::findInstalled<Texture>(true, u"percentageBar"), 0, 1, false);
    progressBar->setPosition(0.0f, -H / 4.0f, 0.0f);
    progressBar->setProgress(1.0f);
    addChild(progressBar);

    messages->addMessage(GameServices::text(TXT_FPSTESTINTRO1));
    messages->addMessage(GameServices::text(TXT_FPSTESTINTRO2));

    // Only the drawing load matters; drawn behind everything else.
    prependChild(DebrisEmitter::spawnExplosion(50, 0.0f, 0.0f, 0.0f, 50.0f, 500.0f, 0.0f, 2.0f * 3.14159265f, 4.0f,
                                               10.0f, 0xffffffffu, 0.333, 0.5));

    state = stateGoto = STATE_MEASURING;
    timeInState = 0.0;
}

ContextNetworkWizard2::~ContextNetworkWizard2() = default;

void ContextNetworkWizard2::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (state == STATE_MEASURING) {
        fpsSum += float(qov->fps);
        frameCount += 1;
        progressBar->setProgress(float(1.0 - timeInState / kDuration));
        if (timeInState > kDuration) {
            const double average = frameCount > 0 ? double(fpsSum) / double(frameCount) : 0.0;
            messages->addMessage(formatString(GameServices::text(TXT_FPSTESTRESULT), average));
            if (average >= kRequiredFps) {
                messages->addMessage(GameServices::text(TXT_SUCCESS));
                nextButton->bDisabled = false;
            } else {
                messages->addMessage(GameServices::text(TXT_FPSTESTFAIL1));
                messages->addMessage(formatString(GameServices::text(TXT_FPSTESTFAIL2), kRequiredFps));
                messages->addMessage(GameServices::text(TXT_FAILED));
            }
            state = stateGoto = STATE_DONE;
            timeInState = 0.0;
            progressBar->bHidden = true;
        }
    }
    if (nextButton->takeClicked()) {
        closing = true;
        theGlobal->contextManager->pushContext(new ContextNetworkConfig());
    }
}
