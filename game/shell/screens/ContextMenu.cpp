// Menu navigation: direction keys move the pointer to the best-scoring item anchor, select
// clicks there; the layout constants follow the reading order of the current language.
#include "screens/ContextMenu.h"

#include <cmath>
#include <initializer_list>

#include "base/Log.h"
#include "camera/Camera.h"
#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "render/DrawFunctions.h"
#include "screens/NavigableItem.h"
#include "screens/ObjectReference.h"

QOV_RUNTIME_CLASS_ID(ContextMenu, Context, 0x4229753A)

int32_t gLayoutDirection = 1;
float gLayoutDirectionF = 1.0f;
int32_t gAlignLeading = 2;
int32_t gAlignTrailing = 8;
int32_t gAlignLeading1 = 3;
int32_t gAlignTrailing1 = 9;
int32_t gAlignLeadingMiddle = 18;
int32_t gAlignTrailingMiddle = 24;
int32_t gAlignLeadingLow = 34;
int32_t gAlignTrailingLow = 40;
int32_t gCaptionLeading = 4;
int32_t gCaptionTrailing = 6;

int32_t ContextMenu::menuNavigationMode = ContextMenu::NAVIGATION_POINTER;
int32_t ContextMenu::menuNavigationModeFrame = -1;

namespace {

int32_t screenWidth() { return qov && qov->pQovGraphics ? qov->pQovGraphics->screenWidth : 800; }
int32_t screenHeight() { return qov && qov->pQovGraphics ? qov->pQovGraphics->screenHeight : 480; }
QovInput* input() { return qov ? qov->pQovInput.get() : nullptr; }

bool anyHit(const QovInput& in, std::initializer_list<int> codes) {
    for (int code : codes)
        if (in.isKeyHit(code)) return true;
    return false;
}

bool anyReleased(const QovInput& in, std::initializer_list<int> codes) {
    for (int code : codes)
        if (!in.isKeyDown(code) && (in.prevKeyState[code] & 0x80)) return true;
    return false;
}

// Visits every navigable, visible item of the list; nodes whose item is gone are removed.
template <class Visit> void forEachNavigable(QovBase& list, Visit visit) {
    for (ChildIterator it(&list, ChildIterator::DESTROY_DELETED); !it.done; it.advance()) {
        auto* node = static_cast<ObjectReference*>(it.current);
        QovBase* target = node->getTarget();
        if (!target) {
            node->bDeleted = true;
            continue;
        }
        auto* item = dynamic_cast<NavigableItem*>(target);
        if (!item || item->isNavigationHidden()) continue;
        visit(*item);
    }
}

} // namespace

void setReadingOrderConstants(bool rightToLeft) {
    gLayoutDirection = rightToLeft ? -1 : 1;
    gLayoutDirectionF = rightToLeft ? -1.0f : 1.0f;
    gAlignLeading = rightToLeft ? 8 : 2;
    gAlignTrailing = rightToLeft ? 2 : 8;
    gAlignLeading1 = rightToLeft ? 9 : 3;
    gAlignTrailing1 = rightToLeft ? 3 : 9;
    gAlignLeadingMiddle = rightToLeft ? 24 : 18;
    gAlignTrailingMiddle = rightToLeft ? 18 : 24;
    gAlignLeadingLow = rightToLeft ? 40 : 34;
    gAlignTrailingLow = rightToLeft ? 34 : 40;
    gCaptionLeading = rightToLeft ? 6 : 4;
    gCaptionTrailing = rightToLeft ? 4 : 6;
}

ContextMenu::ContextMenu() {
    cornerX = screenWidth() / 2 + itemSpacing / 2 - marginX;
    cornerY = screenHeight() / 2 - marginY;
    if (camera) savedPointer = camera->worldToScreen(0.0f, float(screenHeight() / 2), 0.0f);
    const bool rightToLeft = qov && qov->pLanguage && qov->pLanguage->rightToLeft != 0;
    setReadingOrderConstants(rightToLeft);
}

ContextMenu::~ContextMenu() { navigationList.deleteChildren(); }

void ContextMenu::addItem(QovBase* item) {
    addChild(item);
    (navigationOwner ? navigationOwner : this)->registerNavigableItem(item);
}

ObjectReference* ContextMenu::registerNavigableItem(QovBase* item) {
    auto* node = new ObjectReference(item);
    navigationList.addChild(node);
    return node;
}

float ContextMenu::scoreDirectionalCandidate(V3 from, V3 a, int direction) {
    const float dx = a.x - from.x, dy = a.y - from.y, dz = a.z - from.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (direction == 4) return length > 1.0f ? 256.0f / length : 256.0f;
    if (length < 4.0f) return -1.0f;
    static const float axes[4][2] = {{0.0f, 1.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}};
    const float dot = (dx * axes[direction][0] + dy * axes[direction][1]) / length;
    return 256.0f * dot / length;
}

V3 ContextMenu::findItemInDirection(V3 from, int direction) {
    const float width = float(screenWidth()), height = float(screenHeight());
    bool found = false;
    V3 best;
    float bestScore = 0.0f;
    forEachNavigable(navigationList, [&](NavigableItem& item) {
        for (int i = 0;; ++i) {
            const V3 a = item.getNavigationPoint(i);
            if (a.x == -1.0f && a.y == -1.0f && a.z == -1.0f) break;
            if (!(a.x >= 0.0f && a.x < width && a.y > 0.0f && a.y <= height)) continue;
            const float s = scoreDirectionalCandidate(from, a, direction);
            if (s > 0.0f && (!found || s > bestScore)) {
                found = true;
                best = a;
                bestScore = s;
            }
        }
    });
    return found ? best : from;
}

void ContextMenu::setMenuNavigationMode(int32_t mode) {
    if (mode == menuNavigationMode) return;
    QOV_LOG(u"Setting menu navigation mode to %d", mode);
    menuNavigationMode = mode;
    menuNavigationModeFrame = qov ? qov->frameCounter : 0;
}

void ContextMenu::onInputModeChange() {
    if (QovInput* in = input(); in && in->inputMode == QovInput::INPUT_TOUCH) setMenuNavigationMode(NAVIGATION_POINTER);
}

void ContextMenu::onActivate(bool /*first*/) {
    bSelectPressed = false;
    QovInput* in = input();
    if (!in || !camera) return;
    if (menuNavigationMode == NAVIGATION_POINTER && in->inputMode == QovInput::INPUT_TOUCH) {
        const V3 top = camera->worldToScreen(0.0f, float(screenHeight() / 2), 0.0f);
        in->setMousePosition(top.x, top.y, top.z);
    } else if (menuNavigationMode == NAVIGATION_KEYBOARD) {
        in->setMousePosition(savedPointer.x, savedPointer.y, savedPointer.z);
        updateMouse();
        const V3 nearest = findItemInDirection(in->mousePos, 4);
        in->setInputMode(QovInput::INPUT_MOUSE);
        in->setMousePosition(nearest.x, nearest.y, nearest.z);
    }
}

void ContextMenu::onDeactivate(bool /*popped*/) {
    if (camera) savedPointer = camera->worldToScreen(mouse.x, mouse.y, mouse.z);
}

void ContextMenu::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    QovInput* in = input();
    if (!in) return;
    if (bKeyboardNavigation && qov && menuNavigationModeFrame < qov->frameCounter - 1) handleNavigationKeys();
    const V3& m = in->mouseDelta;
    if (menuNavigationMode == NAVIGATION_KEYBOARD && m.x * m.x + m.y * m.y + m.z * m.z > 4.0f)
        setMenuNavigationMode(NAVIGATION_POINTER);
}

void ContextMenu::handleNavigationKeys() {
    QovInput& in = *input();
    const bool hits[4] = {anyHit(in, {200, 256, 304}), anyHit(in, {208, 257, 305}), anyHit(in, {203, 258, 306}),
                          anyHit(in, {205, 259, 307})};
    if (closeOnEscape && !confirmOnEscape && anyHit(in, {273, 321})) closing = true;
    if (anyHit(in, {28, 272, 320})) bSelectPressed = true;
    const bool selectReleased = anyReleased(in, {28, 272, 320});
    if (!(hits[0] || hits[1] || hits[2] || hits[3] || selectReleased)) return;
    setMenuNavigationMode(NAVIGATION_KEYBOARD);
    V3 p = in.mousePos;
    for (int direction = 0; direction < 4; ++direction)
        if (hits[direction]) p = findItemInDirection(in.mousePos, direction);
    in.setInputMode(QovInput::INPUT_MOUSE);
    in.setMousePosition(p.x, p.y, p.z);
    if (selectReleased && bSelectPressed) in.simulateClick();
}

void ContextMenu::renderContents() {
    Context::renderContents();
    if (!qov || qov->debugLocked || !camera) return;
    const bool blink = menuNavigationMode == NAVIGATION_KEYBOARD && (int(time * 5.0) & 1);
    const uint32_t colour = blink ? 0xffff00ffu : 0xff000000u;
    forEachNavigable(navigationList, [&](NavigableItem& item) {
        for (int i = 0;; ++i) {
            const V3 a = item.getNavigationPoint(i);
            if (a.x == -1.0f && a.y == -1.0f && a.z == -1.0f) break;
            const V3 w = camera->screenToWorld(a.x, a.y, a.z);
            drawRectOutline(DrawRect{w.x - 5.0f, w.y + 5.0f, w.x + 5.0f, w.y - 5.0f}, colour);
        }
    });
}
