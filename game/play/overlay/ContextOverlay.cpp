// In-game overlays: the close keys and the close request to the server.
#include "overlay/ContextOverlay.h"

#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "net/NetRole.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "world/ClassIdsOverlay.h"

QOV_RUNTIME_CLASS_ID(ContextOverlay, ContextMenu, class_ids::ContextOverlay)

namespace {

MyRootObject* runningRoot() {
    return MyRootObject::running();
}

bool closeKeyHit() {
    if (gameKeyHit(MyRootObject::kEscapeKey)) return true;
    for (int set = 0; set < 2; ++set) {
        const int32_t button = MyRootObject::inGameMenuButton(set);
        if (button > 0 && gameKeyHit(button)) return true;
    }
    return false;
}

} // namespace

ContextOverlay::ContextOverlay() {
    if (NetRole* role = NetRole::running(); role && role->bSecondLocalClient) bKeyboardNavigation = false;
}

void ContextOverlay::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    MyRootObject* root = runningRoot();
    if (!(root && root->chatEntry) && closeKeyHit()) bCloseRequested = true;
    NetRole* role = NetRole::running();
    if (!role || !role->bNetTickDue) return;
    if (!closing && !bCloseRequested) return;
    if (timeInState > minCloseTime) {
        // Repeated at every network tick until the server has closed the overlay.
        if (root) root->requestCloseOverlay(static_cast<uint32_t>(objectUID));
        return;
    }
    bCloseRequested = false;
    closing = false;
}
