// The resource picker: tiles, their layout, picking and filtering.
#include "editor/EditorResourcePicker.h"

#include <algorithm>
#include <vector>

#include "camera/Camera.h"
#include "camera/CameraDisplay.h"
#include "core/Qov.h"
#include "editor/EditorResourceTile.h"
#include "font/FontQuad.h"
#include "input/QovInput.h"
#include "object/QovEvent.h"
#include "property/PropertyPointer.h"
#include "resource/ResourceManager.h"
#include "render/Skin.h"
#include "services/GameServices.h"

namespace {

int32_t halfScreenWidth() { return CameraDisplay::current().screenWidth / 2; }
int32_t halfScreenHeight() { return CameraDisplay::current().screenHeight / 2; }

} // namespace

EditorResourcePicker::EditorResourcePicker() { clearColour = 0xFF400040u; }

V3 EditorResourcePicker::zoomedCamera(V3 c, V3 p, bool in) {
    const float f = in ? 0.5f : 2.0f;
    return V3(p.x - f * (p.x - c.x), p.y - f * (p.y - c.y), std::clamp(f * c.z, -6400.0f, -25.0f));
}

void EditorResourcePicker::setTarget(QovBase* newOwner, PropertyPointer* newField) {
    filter.clear();
    owner = newOwner;
    field = newField;
    const RuntimeClass* cls = newField ? newField->targetClass : nullptr;
    if (cls != wanted) {
        wanted = cls;
        rebuild();
        camera->position.x = camera->position.y = 0.0f;
        camera->target.x = camera->target.y = 0.0f;
    }
    camera->position.z = -float(halfScreenWidth());
}

void EditorResourcePicker::rebuild() {
    while (lastChild) static_cast<QovBase*>(lastChild)->destroy();
    ResourceManager* registry = qov ? qov->pResourceManager.get() : nullptr;
    if (!registry || !wanted) return;
    Skin* icon = registry->find<Skin>(false, u"editor_icons:0");
    std::vector<std::pair<WString, QovBase*>> offered;
    for (auto& [name, resource] : registry->entries())
        if (resource->isKindOf(wanted)) offered.emplace_back(name, resource);
    std::sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const float left = float(-halfScreenWidth() + 20), right = float(halfScreenWidth() - 20);
    V3 cursor(left, float(halfScreenHeight() - 20), 0.0f);
    float rowHeight = 0.0f;
    for (auto& [name, resource] : offered) {
        auto* skin = dynamic_cast<Skin*>(resource);
        Skin* image = skin ? skin : icon;
        auto* tile = new EditorResourceTile(name, image);
        addChild(tile);
        const float w = image ? image->width : 0.0f, h = image ? image->height : 0.0f;
        const float s = EditorResourceTile::tileScale(w, h);
        rowHeight = std::max(rowHeight, h * s);
        tile->setScale(s, s, 1.0f);
        const V3 origin = image ? image->origin : V3();
        tile->setPosition(cursor.x + s * origin.x + s * w / 2.0f, cursor.y + s * origin.y - s * h / 2.0f, 0.0f);
        tile->updateVisuals();
        cursor.x += w * s;
        if (cursor.x > right) {
            cursor.x = left;
            cursor.y -= rowHeight;
            rowHeight = 0.0f;
        }
    }
}

void EditorResourcePicker::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    const QovInput* input = QovInput::installed();
    if (!input) return;
    if (input->mouseDelta.z != 0.0f) {
        const V3 c = zoomedCamera(camera->position, mouse, input->mouseDelta.z > 0.0f);
        camera->position = c;
        camera->target.x = c.x;
        camera->target.y = c.y;
    }
    // The pointer's way while the middle button was held (not what a slow frame took in with it).
    V3 from, to;
    if (input->heldPointerSegment(2, from, to)) {
        const float k = -camera->position.z / (0.5f * float(CameraDisplay::current().screenWidth));
        camera->position.x -= k * (to.x - from.x);
        camera->position.y -= k * (to.y - from.y);
        camera->target.x = camera->position.x;
        camera->target.y = camera->position.y;
    }
    if (input->isPointerPressed(0)) {
        for (BasicLink* c = firstChild; c; c = c->next) {
            auto* tile = dynamic_cast<EditorResourceTile*>(static_cast<QovBase*>(c));
            if (!tile || !tile->bHovered || !field) continue;
            field->setValue(qov->pResourceManager->find(true, tile->name));
            if (owner) {
                QovEvent event;
                event.kind = 8;
                event.source = owner;
                event.target = owner;
                event.manager = QovEvent::eventManager();
                deliverEvent(&event);
            }
        }
        closing = true;
    }
    if (input->typedChar == 8)
        filter.clear();
    else if (input->typedChar != 0)
        filter += input->typedChar;
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* tile = dynamic_cast<EditorResourceTile*>(static_cast<QovBase*>(c)))
            tile->bVisible = filter.empty() || tile->name.rfind(filter, 0) == 0;
}

void EditorResourcePicker::renderContents() {
    Context::renderContents();
    FontQuad* font = GameServices::findFont(u"fontMedium");
    Skin* circle = qov && qov->pResourceManager ? qov->pResourceManager->find<Skin>(false, u"editor_circle:0") : nullptr;
    QovBase* current = field ? field->getValue() : nullptr;
    const bool blinkOn = qov && (qov->frameCounter / 8) % 2 == 0;
    for (BasicLink* c = firstChild; c; c = c->next) {
        auto* tile = dynamic_cast<EditorResourceTile*>(static_cast<QovBase*>(c));
        if (!tile || !tile->bVisible) continue;
        if (circle && current && tile->pSkin == current && blinkOn) {
            Renderable mark;
            mark.setSkin(circle);
            mark.setPosition(tile->position.x, tile->position.y, tile->position.z);
            mark.updateVisuals();
            mark.render();
            mark.setSkin(nullptr);
        }
        if (tile->bHovered && font)
            font->drawTextAt(mouse.x + 10.0f, mouse.y - 10.0f, mouse.z, 0xFFFFFFFFu, 3, tile->name);
    }
}
