#include "gui/SpriteAnchorPoint.h"

#include "camera/Camera.h"
#include "render/Renderable.h"
#include "screen/Context.h"

V3 getSpriteAnchorPoint(Renderable& sprite, bool selectable, int32_t index) {
    if (index != 0 || !selectable) return V3(-1.0f, -1.0f, -1.0f);
    auto* context = static_cast<Context*>(sprite.findContext());
    const V3& at = sprite.position;
    return context->camera->worldToScreen(at.x, at.y, at.z);
}
