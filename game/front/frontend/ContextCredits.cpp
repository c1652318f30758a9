// The credits screen.
#include "frontend/ContextCredits.h"

#include "base/Format.h"
#include "core/Qov.h"
#include "frontend/MenuScreenParts.h"
#include "graphics/QovGraphics.h"
#include "screens/ContextTextScroller.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"
#include "util/Version.h"

ContextCredits::ContextCredits() : scroller(new ContextTextScroller()) {
    menu_parts::useMenuBackground(*this);
    closeOnFire = true;
    const int32_t w = qov && qov->pQovGraphics ? qov->pQovGraphics->screenWidth : 800;
    const int32_t h = qov && qov->pQovGraphics ? qov->pQovGraphics->screenHeight : 480;
    auto* version = new TextRenderable(float(w / 2 - 4), float(2 - h / 2), 0.0f,
                                       formatString(u"%s %dx", getVersionString(), qov ? qov->hq2x : 0),
                                       gameServices().font(FONT_SMALL), 0xffffffffu);
    version->flags = 0x28;
    version->bShadow = false;
    addChild(version);
    scroller->addCredits();
    addChild(scroller);
}

ContextCredits::~ContextCredits() = default;

void ContextCredits::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (!scroller->content->firstChild) closing = true;
}
