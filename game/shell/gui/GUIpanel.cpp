#include "gui/GUIpanel.h"

#include "font/FontQuad.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "resource/ResourceManager.h"
#include "services/GameServices.h"

GUIpanel::GUIpanel(float x, float y, float z, float width, float height, bool alternate, const WString& title)
    : title(title), titleFont(GameServices::findFont(u"fontMedium")) {
    setPosition(x, y, z);
    auto* sprite = ResourceManager::findInstalled<Quad>(true, alternate ? u"gui-game-panel:2" : u"gui-game-panel:0");
    auto* frame = new FrameSkin(sprite);
    frame->setFrame(25, 25, 25, 25);
    frame->setSize(width, height);
    bOwnsSkin = true;
    setSkin(frame);
}

void GUIpanel::render() {
    Renderable::render();
    if (title.empty()) return;
    titleFont->drawTextAt(position.x, position.y + pSkin->height * 0.5f - 30.0f, position.z, 0xff408040u, 20, title);
}
