// The comment overlay's thanks.
#include "overlay/OverlayComment.h"

#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "net/NetRole.h"
#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(OverlayComment, Overlay, class_ids::OverlayComment)

void OverlayComment::onDeactivate(bool popped) {
    Overlay::onDeactivate(popped);
    if (!popped) return;
    NetRole* role = NetRole::running();
    auto* root = role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
    if (root && root->gameController) root->gameController->local_setMessage(3, 0, 2.0f, u"Thank you!");
}
