// The comment overlay's thanks.
#include "overlay/OverlayComment.h"

#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "world/ClassIdsOverlay.h"

QOV_RUNTIME_CLASS_ID(OverlayComment, Overlay, class_ids::OverlayComment)

void OverlayComment::onDeactivate(bool popped) {
    Overlay::onDeactivate(popped);
    if (!popped) return;
    MyRootObject* root = MyRootObject::running();
    if (root && root->gameController) root->gameController->local_setMessage(3, 0, 2.0f, u"Thank you!");
}
