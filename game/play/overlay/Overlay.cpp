// The framed in-game overlay.
#include "overlay/Overlay.h"

#include "gui/GUIpanel.h"
#include "net/NetRole.h"
#include "wire/ResourceResolver.h"
#include "world/ClassIdsOverlay.h"

QOV_RUNTIME_CLASS_ID(Overlay, ContextOverlay, class_ids::Overlay)

bool Overlay::canBuildItems() {
    NetRole* role = NetRole::running();
    if (role && role->isServer) return false;
    return ResourceResolver::installed() != nullptr;
}

void Overlay::onActivate(bool first) {
    if (!bBuilt && canBuildItems()) {
        bBuilt = true;
        build();
    }
    ContextOverlay::onActivate(first);
}

void Overlay::addPanel(float width, float height, const WString& title) {
    panel = new GUIpanel(0.0f, 0.0f, 0.0f, width, height, false, title);
    addChild(panel);
}
