// Picking, focus moves and the per-frame input events.
#include "input/InputFocusManager.h"

#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "object/RunningRole.h"
#include "plat/KeyCodes.h"

namespace {

bool ignoresEventsOnPath(QovBase* object) {
    for (QovBase* at = object; at; at = at->getParent())
        if (at->bIgnoreEvents) return true;
    return false;
}

} // namespace

InputFocusManager::InputFocusManager() : roleLink(this), focusLink(this), hoverLink(this) {}

InputFocusManager::~InputFocusManager() {
    hoverLink.setTarget(nullptr);
    focusLink.setTarget(nullptr);
    roleLink.setTarget(nullptr);
}

void InputFocusManager::update(QovBase* root) {
    if (QovBase* role = roleLink.getTarget()) RunningRole::setRunning(dynamic_cast<RunningRole*>(role));

    QovInput& input = *QovInput::installed();
    int skip = input.isKeyDown(plat::DIK_TAB) ? 1 : 0;
    hoverLink.setTarget(root ? root->pickObject(&skip) : nullptr);

    if (QovBase* focus = getFocus()) {
        if (focus->bDisabled || ignoresEventsOnPath(focus)) setFocus(nullptr);
    }

    InputPointer* first = input.getPointer(0);
    if (first && first->pressed) {
        pressPos = input.mousePos;
        QovBase* hovered = getHover();
        if (hovered != getFocus() && (!hovered || !ignoresEventsOnPath(hovered))) setFocus(hovered);
    }

    if (first && first->released) {
        const V3 travel(input.mousePos.x - pressPos.x, input.mousePos.y - pressPos.y, input.mousePos.z - pressPos.z);
        if (travel.length() < kClickDistance) sendEvent(QovEvent::CLICK, this, getFocus());
    }

    const V3& delta = input.mouseDelta;
    if (delta.x != 0.0f || delta.y != 0.0f || delta.z != 0.0f) {
        sendEvent(QovEvent::POINTER_MOVE, this, getFocus());
        if (first && first->held) sendEvent(QovEvent::DRAG, this, getFocus());
    }

    if (input.getPressedKey() != 0 || input.typedChar != 0) sendEvent(QovEvent::KEY, this, getFocus());

    RunningRole::setRunning(nullptr);
}

void InputFocusManager::setFocus(QovBase* object) {
    QovBase* old = getFocus();
    if (object == old) return;
    if (old) {
        QovEvent lost{QovEvent::FOCUS_LOST, this, old, this, nullptr, object};
        deliverEvent(&lost);
    }
    focusLink.setTarget(object);
    if (object) sendEvent(QovEvent::FOCUS_GAINED, this, object);
}

bool InputFocusManager::sendEvent(int kind, QovBase* source, QovBase* target) {
    QovEvent event{kind, source, target ? target : source, this, nullptr, nullptr};
    return deliverEvent(&event);
}
