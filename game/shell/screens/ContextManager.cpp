// The screen stack: pops, activation, the top's tick, Escape with its confirmation box, fire
// closing, the boxes that tell of damaged files set aside, and the drawing of the top, the
// pointer, the wipe and the frame rate.
#include "screens/ContextManager.h"

#include "base/Format.h"
#include "base/Log.h"
#include "core/Qov.h"
#include "font/FontCache.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "input/InputFocusManager.h"
#include "input/QovInput.h"
#include "io/SetAsideFiles.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "persistence/GameConfigurationRecord.h"
#include "plat/KeyCodes.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"
#include "screens/ContextMessageBox.h"
#include "screens/IrisWipe.h"
#include "screens/MousePointer.h"
#include "services/GameServices.h"
#include "services/SetAsideNotice.h"
#include "time/TimeKeeper.h"
#include "wire/ResourceResolver.h"

QOV_RUNTIME_CLASS(ContextManager, Context, nullptr)

namespace {

void clearInputFocus() {
    if (qov && qov->pInputFocusManager) qov->pInputFocusManager->setFocus(nullptr);
}

} // namespace

ContextManager::ContextManager() {
    pointerContext = new Context();
    defaultPointer = new MousePointer();
    pointerContext->addChild(defaultPointer);
    transitionContext = new Context();
    transitionLayer = new IrisWipe();
    transitionContext->addChild(transitionLayer);
    IrisWipe::screenStackWipe = transitionLayer;
}

ContextManager::~ContextManager() {
    confirmAsker_.setTarget(nullptr);
    if (IrisWipe::screenStackWipe == transitionLayer) IrisWipe::screenStackWipe = nullptr;
    delete pointerContext;
    delete transitionContext;
    // The screens still stacked: those that would have been deleted when popped are deleted
    // now (nobody else holds them); the others belong to their creators.
    while (BasicLink* child = lastChild) {
        removeChild(child);
        Context* screen = dynamic_cast<Context*>(child);
        if (screen && screen->deleteOnPop) delete screen;
    }
}

void ContextManager::pushContext(Context* context) {
    if (!context) return;
    if (context->parent) {
        QOV_LOG(u"Refused: the context is already on a stack or in a tree.");
        return;
    }
    context->closing = false;
    addChild(context);
}

Context* ContextManager::getTop() const { return dynamic_cast<Context*>(lastChild); }

QovBase* ContextManager::pickObject(int* counter) {
    Context* top = getTop();
    return top ? top->pickObject(counter) : nullptr;
}

void ContextManager::uploadAheadOverFrames(const std::vector<Texture*>& pictures) {
    if (picturesStamp_ != ResourceResolver::installedStamp()) picturesAhead_.clear();
    picturesStamp_ = ResourceResolver::installedStamp();
    for (Texture* picture : pictures)
        if (picture) {
            picture->decodeAhead();
            if (picture->isDecodingAhead()) picturesAhead_.push_back(picture);
        }
}

// The queue of pictures asked for ahead is shared: once a game asks for its own, a share here
// may send some of them too, which changes only the frame in which they reach the card. The
// share stops with the last of these pictures on the card, long before a game starts when the
// player reads the screens before it.
void ContextManager::uploadPicturesAhead() {
    if (picturesAhead_.empty()) return;
    // Another registry installed since may have released these pictures: their share is left
    // to whoever asks for them again.
    if (picturesStamp_ != ResourceResolver::installedStamp()) {
        picturesAhead_.clear();
        return;
    }
    std::erase_if(picturesAhead_, [](const Texture* picture) { return !picture->isDecodingAhead(); });
    if (!picturesAhead_.empty()) Texture::uploadAhead(kPicturePixelsPerFrame);
}

// Once made, a cache keeps its texture until the device's textures go; one emptied since is
// left to the first string drawn, as before.
bool ContextManager::makeFontCacheAhead() {
    if (!fontCachesAhead_) return false;
    if (render_device::settings().bEnableFontCache) {
        for (int slot = 0; slot < FONT_COUNT; ++slot) {
            FontQuad* font = gameServices().font(GameFont(slot));
            if (!font || !font->bUseCache || !font->pCache || font->pCache->textureList.firstChild) continue;
            font->pCache->createCacheTexture();
            return true;
        }
    }
    fontCachesAhead_ = false;
    return false;
}

void ContextManager::tickContents(double time, double dt) {
    if (!makeFontCacheAhead()) uploadPicturesAhead();
    while (Context* top = getTop()) {
        if (!top->closing) break;
        removeChild(top);
        top->onDeactivate(true);
        clearInputFocus();
        activeContext = nullptr;
        if (top->deleteOnPop) delete top;
    }
    Context* top = getTop();
    topContext = top;
    if (!top) {
        if (!quitRequested) QOV_LOG(u"The last screen has closed: the program quits.");
        quitRequested = true;
        return;
    }
    if (top != activeContext) {
        if (activeContext) activeContext->onDeactivate(false);
        clearInputFocus();
        top->onActivate(top->firstActivation);
        top->firstActivation = false;
        transitionLayer->target = 0.0f;
        activeContext = top;
    }
    if (top->pointer) top->pointer->tick(time, dt);
    pointerContext->managedTick(time, dt);
    transitionContext->managedTick(time, dt);
    top->managedTick(time, dt);
    handleEscapeAndFire();
    tellSetAsideFiles();
    // YES closes the screen that asked (directly below the box); the box closes itself. NO
    // stays in confirmResult and changes nothing. The asker is held by a weak reference, so a
    // YES never closes another screen, also when it arrives after the box has gone.
    if (confirmResult == 0) {
        if (auto* asker = dynamic_cast<Context*>(confirmAsker_.getTarget())) asker->closing = true;
        confirmAsker_.setTarget(nullptr);
        confirmResult = -1;
    }
}

void ContextManager::handleEscapeAndFire() {
    Context* top = topContext;
    if (!top->closeOnEscape || !qov || !qov->pQovInput) return;
    QovInput& input = *qov->pQovInput;
    if (input.isKeyHit(plat::DIK_ESCAPE)) {
        if (!top->confirmOnEscape) {
            top->closing = true;
        } else {
            auto* box = new ContextMessageBox();
            box->message = GameServices::text(TXT_CONFIRM);
            box->firstCaption = GameServices::text(TXT_YES);
            box->secondCaption = GameServices::text(TXT_NO);
            box->setAnswerTarget(this, &confirmResult);
            box->build();
            confirmAsker_.setTarget(top);
            pushContext(box);
        }
    }
    if (top->closeOnFire && isFireHit()) top->closing = true;
}

void ContextManager::tellSetAsideFiles() {
    // On the front end's menus only, where the player looks when nothing else claims him: not
    // over the start-up screens, a game or a network session (its own screens tell what they
    // set aside), nor over a question still waiting for its answer.
    auto* menu = dynamic_cast<ContextMenu*>(getTop());
    if (!menu || menu->closing || dynamic_cast<ContextMessageBox*>(menu) || NetRole::running() ||
        !SetAsideFiles::anyUntold())
        return;
    // One box a file, the first set aside on top.
    const std::vector<SetAsideFile> files = SetAsideFiles::take();
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        auto* box = new ContextMessageBox();
        box->message = setAsideNotice(*file);
        box->build();
        QOV_LOG(u"Told on screen: %s", box->message);
        pushContext(box);
    }
}

bool ContextManager::isFireHit() const {
    QovInput& input = *qov->pQovInput;
    if (const GameConfigurationRecord* settings = gameServices().configuration()) {
        for (int set = 0; set < 2; ++set) {
            if (input.isKeyHit(settings->keyBindings[GameConfigurationRecord::CONTROLSFIRE][set])) return true;
        }
        for (int set = 0; set < 2; ++set) {
            if (input.isKeyHit(settings->joystickBindings[GameConfigurationRecord::JOYSTICKFIRE][set])) return true;
        }
    }
    return input.isAnyPointerPressed();
}

void ContextManager::renderContents() {
    Context* top = topContext;
    if (!top) return;
    top->managedRender();
    if (top->showMousePointer && qov && qov->bWindowFocus) {
        if (top->pointer)
            top->pointer->render();
        else
            pointerContext->managedRender();
    }
    transitionContext->managedRender();
    const GameConfigurationRecord* settings = gameServices().configuration();
    if (!top->hideFrameRate && settings && settings->bShowFps) drawFrameRate();
}

void ContextManager::drawFrameRate() {
    if (!qov || !qov->pTimeKeeper) return;
    const double now = qov->pTimeKeeper->getTime();
    if (now > nextFrameRateUpdate) {
        nextFrameRateUpdate = now + 0.125;
        shownFrameRate = float(qov->fps);
    }
    FontQuad* font = gameServices().font(FONT_SMALL);
    if (!font || !qov->pQovGraphics) return;
    const int32_t halfWidth = qov->pQovGraphics->screenWidth / 2;
    const int32_t halfHeight = qov->pQovGraphics->screenHeight / 2;
    font->drawTextAt(float(halfWidth - 2), float(halfHeight - 2), 0.0f, 0xffffffffu, 0x108,
                     formatString(u"%.1lf", double(shownFrameRate)));
}
