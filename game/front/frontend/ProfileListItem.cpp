// Navigation anchors and hit rows of the profile list.
#include "frontend/ProfileListItem.h"

#include <cmath>

#include "camera/Camera.h"
#include "global/Global.h"
#include "screen/Context.h"

int32_t ProfileListItem::rowAt(float x, float y, int32_t rows) {
    if (x < kRowLeft || x > kRowRight) return -1;
    const float top = kFirstRowCentre + kRowHeight / 2.0f;
    if (y > top) return -1;
    // A point on a boundary belongs to the row below it, whose top is inclusive.
    const int32_t row = int32_t(std::floor((top - y) / kRowHeight));
    return row < rows ? row : -1;
}

V3 ProfileListItem::getNavigationPoint(int index) {
    const int32_t profiles = theGlobal ? theGlobal->profiles.countProfiles() : 0;
    auto* context = static_cast<Context*>(findContext());
    if (index < 0 || index >= profiles || !context || !context->camera) return V3(-1.0f, -1.0f, -1.0f);
    return context->camera->worldToScreen(kRowLeft, kFirstRowCentre - kRowHeight * float(index), 0.0f);
}
