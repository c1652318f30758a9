// Story sequences: the list of overlays, skipping, and the hand-over from one to the next.
#include "overlay/OverlayStack.h"

#include "audio/QovAudio.h"
#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "base/Log.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlanetPictures.h"
#include "input/QovInput.h"
#include "net/NetRole.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"
#include "screens/IrisWipe.h"
#include "services/GameServices.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"
#include "world/ClassIdsOverlay.h"

QOV_RUNTIME_CLASS_ID(OverlayStack, ContextOverlay, class_ids::OverlayStack)
QOV_RPC_CLASS(OverlayStackRpcSetStackId, class_ids::OverlayStackRpcSetStackId)

void (*OverlayStack::buildSequence)(OverlayStack& stack, int32_t id) = nullptr;

namespace {

bool isStackId(int32_t id) { return id >= OverlayStack::kFirstStackId && id <= OverlayStack::kLastStackId; }

bool onServer() {
    NetRole* role = NetRole::running();
    return role && role->isServer;
}

// The screen stack's wipe, where there is one.
void setWipe(bool setCurrent, float value) {
    IrisWipe* wipe = IrisWipe::screenStackWipe;
    if (!wipe) return;
    if (setCurrent) wipe->current = value;
    wipe->target = value;
}

// Whether a picture the planet's start draws (the story's and the game's under it) is not on the
// card yet, where the game is drawn: a game continued or joined at the planet asks for them only
// as it starts (the game's controller, a share a frame). Only the stories before the planets
// wait.
bool startPicturesMissing(int32_t stackId) {
    if (stackId > OverlayStack::kLastPlanetStackId || !render_device::device() || !ResourceResolver::installed())
        return false;
    for (const char16_t* name : planet_pictures::namesOf(stackId - OverlayStack::kFirstStackId, true)) {
        const auto* picture = ResourceManager::findInstalled<Texture>(false, name);
        if (picture && !picture->isOnCard()) return true;
    }
    return false;
}

bool chatOpen() {
    MyRootObject* root = MyRootObject::running();
    return root && root->chatEntry;
}

} // namespace

bool OverlayStackRpcSetStackId::isAcceptable() const { return isStackId(std::get<0>(args)); }

OverlayStack::~OverlayStack() {
    // A stack taken away without its deactivation (the role ended with the game under it) gives
    // the wipe back all the same.
    giveBackWipe();
    overlays.deleteChildren();
}

void OverlayStack::setStackId(int32_t id) { OverlayStackRpcSetStackId::call(this, id); }

void OverlayStack::local_setStackId(int32_t id) {
    stackId = id;
    // A side whose first tick came before the number builds the list now.
    if (bBuildDue_) buildWhenDue();
}

void OverlayStack::netSerializeState(Packet* packet) {
    ContextOverlay::netSerializeState(packet);
    if (packet->hasError()) return;
    int32_t id = stackId;
    packet->doInt(id);
    if (packet->isWriting() || packet->hasError()) return;
    // 0: the number is still on its way by call.
    if (id != 0 && !isStackId(id)) {
        packet->setError();
        return;
    }
    stackId = id;
}

void OverlayStack::netPostReplicate() {
    ContextOverlay::netPostReplicate();
    buildWhenDue();
}

void OverlayStack::buildWhenDue() {
    // 0: the number is still on its way by call (a number is never 0 once set: both ways in
    // refuse it); the list is built when it comes.
    if (onServer() || bBuilt || stackId == 0) return;
    bBuilt = true;
    if (!isStackId(stackId)) QOV_ERROR(u"Unknown overlay stack");
    if (buildSequence) buildSequence(*this, stackId);
    // The scene starts behind a closed wipe, which opens as the first overlay is activated.
    if (current()) setWipe(true, 1.0f);
}

void OverlayStack::append(Context* overlay) { overlays.addChild(overlay); }

Context* OverlayStack::current() const { return static_cast<Context*>(overlays.firstChild); }

bool OverlayStack::skipPressed() {
    QovInput* input = QovInput::installed();
    if (input && input->isAnyPointerReleased()) return true;
    GameConfigurationRecord* config = gameServices().configuration();
    if (!config) return false;
    for (int set = 0; set < 2; ++set) {
        const int32_t key = config->keyBindings[GameConfigurationRecord::CONTROLSFIRE][set];
        const int32_t button = config->joystickBindings[GameConfigurationRecord::JOYSTICKFIRE][set];
        if ((key > 0 && gameKeyHit(key)) || (button > 0 && gameKeyHit(button))) return true;
    }
    return false;
}

void OverlayStack::finish() {
    // The last scene closed the wipe on its way out; the game behind the story is shown again.
    if (!closing) giveBackWipe();
    closing = true;
}

void OverlayStack::giveBackWipe() {
    // Only the side that built the scenes closed the wipe (the server's copy never touches it).
    if (!bBuilt || bWipeGivenBack_) return;
    bWipeGivenBack_ = true;
    setWipe(false, 0.0f);
}

void OverlayStack::activate(Context* overlay) {
    lastActivated_ = overlay;
    overlay->onActivate(true);
    setWipe(false, 0.0f);
}

void OverlayStack::tickContents(double time, double dt) {
    if (!bBuilt && !onServer()) {
        bBuildDue_ = true;
        buildWhenDue();
        // Without its number there is nothing to show yet, and nothing to close: the stack waits.
        if (!bBuilt) {
            ContextOverlay::tickContents(time, dt);
            return;
        }
    }
    ContextOverlay::tickContents(time, dt);
    Context* overlay = current();
    if (!overlay) {
        finish();
        return;
    }
    if (!bShown) {
        // The first scene waits behind the closed wipe (nothing is drawn under it) while the
        // pictures go to the card a share a frame, rather than making them all in its first
        // frame; never long.
        if (waitedFrames_ < kMostPictureWaitFrames && startPicturesMissing(stackId)) {
            ++waitedFrames_;
            // The wipe stays closed (whatever opened it meanwhile) until the scene comes.
            setWipe(true, 1.0f);
            // Only the closed wipe is drawn meanwhile: these frames upload a larger share, as the
            // menus' frames do (once a frame: a second player on this computer waits for the
            // same pictures).
            const NetRole* role = NetRole::running();
            if (!role || !role->bSecondLocalClient) Texture::uploadAhead(kWaitingUploadPixels);
            return;
        }
        bShown = true;
        QOV_LOG(u"Story %d shows its first scene (after %d frames waiting for its pictures).", stackId, waitedFrames_);
    }
    if (overlay != lastActivated_) activate(overlay);
    overlay->managedTick(time, dt);
    if (skipPressed() && !chatOpen()) overlay->closing = true;
    if (!overlay->closing) return;
    overlay->onDeactivate(true);
    overlays.removeChild(overlay);
    delete overlay;
    ++scenesEnded_;
    if (lastActivated_ == overlay) lastActivated_ = nullptr;
    // The next overlay takes over in the same frame, from its own time 0.
    Context* next = current();
    if (!next) {
        finish();
        return;
    }
    activate(next);
    next->managedTick(time, dt);
}

void OverlayStack::renderContents() {
    ContextOverlay::renderContents();
    if (!bShown) return;
    if (Context* overlay = current()) overlay->managedRender();
}

void OverlayStack::onDeactivate(bool popped) {
    ContextOverlay::onDeactivate(popped);
    if (bBuilt) {
        // Where this side's copy stood when the story went (a side's own copy may be anywhere in
        // it when another side's has ended).
        const IrisWipe* wipe = IrisWipe::screenStackWipe;
        if (Context* overlay = current())
            QOV_LOG(u"Story %d taken away in its scene %d, %.1f s in, behind a screen wipe %s.", stackId,
                    scenesEnded_ + 1, overlay->time, WString(wipe && wipe->target >= 1.0f ? u"closed" : u"open"));
        else
            QOV_LOG(u"Story %d closes after its %d scenes.", stackId, scenesEnded_);
    }
    if (Context* overlay = current()) overlay->onDeactivate(true);
    // However the story goes (its own end, a skip, the server's close while this side's copy
    // still plays a scene that closed the wipe), the game under it is shown again.
    giveBackWipe();
    QovAudio* audio = QovAudio::installed();
    if (audio && audio->pCurrentMusic) {
        audio->pCurrentMusic->setVolume(0.0f, 1.0);
        audio->pCurrentMusic = nullptr;
    }
}
