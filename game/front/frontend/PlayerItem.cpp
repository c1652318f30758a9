// The greeting's text, hover and clicks.
#include "frontend/PlayerItem.h"

#include "base/Format.h"
#include "base/TextMarkup.h"
#include "camera/Camera.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "frontend/ContextEnterName.h"
#include "frontend/ContextPlayers.h"
#include "global/Global.h"
#include "input/QovInput.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "screen/Context.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

PlayerItem::PlayerItem()
    : greeting(new TextRenderable(0.0f, 35.0f, 0.0f, WString(), gameServices().font(FONT_MEDIUM), 0xff80ff80u)),
      hint(new TextRenderable(0.0f, 5.0f, 0.0f, WString(), gameServices().font(FONT_SMALL), 0xff408040u)) {
    greeting->flags |= TEXT_GDI; // any character of a player's name shows
    addChild(greeting);
    addChild(hint);
    updateHint();
}

PlayerItem::~PlayerItem() = default;

bool PlayerItem::isOverGreeting(const V3& point) const {
    const float g = greeting->position.y;
    return point.x >= -100.0f && point.x < 100.0f && point.y > g - 36.0f && point.y <= g;
}

void PlayerItem::tick(double time, double dt) {
    const WString name = theGlobal ? theGlobal->profiles.getProfileName(theGlobal->profiles.current) : WString();
    // The name comes from the profiles file: what could steer the text layout is dropped.
    greeting->text = formatString(GameServices::text(TXT_HELLO), TextMarkup::sanitize(name));
    QovBase::tick(time, dt);

    auto* context = qov ? dynamic_cast<Context*>(qov->pCurrentContext) : nullptr;
    const bool hovered = context && isOverGreeting(context->mouse);
    greeting->color = hovered ? 0xffffffffu : 0xff80ff80u;
    if (hovered && qov->pQovInput && qov->pQovInput->isAnyPointerPressed())
        gameServices().pushScreen(new ContextPlayers());
    if (theGlobal && name.empty()) gameServices().pushScreen(new ContextEnterName(false));
}

void PlayerItem::render() { QovBase::render(); }

void PlayerItem::onInputModeChange() {
    Renderable::onInputModeChange();
    updateHint();
}

void PlayerItem::updateHint() {
    const bool touch = qov && qov->pQovInput && qov->pQovInput->inputMode == QovInput::INPUT_TOUCH;
    hint->text = GameServices::text(touch ? TXT_IOS_CLICKTOCHANGEPLAYERS : TXT_CLICKTOCHANGEPLAYERS);
}

V3 PlayerItem::getNavigationPoint(int32_t index) {
    if (index != 0) return V3(-1.0f, -1.0f, -1.0f);
    const float half = greeting->font ? float(greeting->font->fontHeight) * 0.5f : 0.0f;
    const V3& at = greeting->position;
    auto* context = static_cast<Context*>(findContext());
    return context->camera->worldToScreen(at.x, at.y - half, at.z);
}
