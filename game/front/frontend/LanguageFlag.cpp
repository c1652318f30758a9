// The language flag's hover and choice.
#include "frontend/LanguageFlag.h"

#include "base/Fatal.h"
#include "core/Qov.h"
#include "gui/SpriteAnchorPoint.h"
#include "input/QovInput.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"
#include "services/GameServices.h"

LanguageFlag::LanguageFlag(int32_t languageIndex, int32_t skinIndex) : languageIndex(languageIndex) {
    bHasInvXform = true; // hit-tested under the pointer
    auto* tex = ResourceManager::findInstalled<Texture>(true, u"languageFlags");
    QOV_ASSERT_TEXT(skinIndex >= 0, u"skinIndex>=0");
    QOV_ASSERT_TEXT(size_t(2 * skinIndex + 1) < tex->skins.size(), u"2*skinIndex+1<tex->skins.size()");
    setSkin(tex->skins[size_t(2 * skinIndex)].get());
    overlay = new Renderable();
    overlay->setSkin(tex->skins[size_t(2 * skinIndex + 1)].get());
    addChild(overlay);
}

LanguageFlag::~LanguageFlag() = default;

void LanguageFlag::tick(double /*time*/, double /*dt*/) {
    auto* context = qov ? dynamic_cast<Context*>(qov->pCurrentContext) : nullptr;
    hovered = context && isPointInside(context->mouse.x, context->mouse.y, context->mouse.z);
    overlay->color = (overlay->color & 0x00ffffffu) | (hovered ? 0xff000000u : 0x80000000u);
    if (hovered && qov->pQovInput && qov->pQovInput->isAnyPointerPressed()) {
        qov->defaultLanguage = languageIndex;
        gameServices().closeTopScreen();
    }
}

void LanguageFlag::render() {
    Renderable::render();
    QovBase::render();
}

V3 LanguageFlag::getNavigationPoint(int32_t index) { return getSpriteAnchorPoint(*this, bSelectable, index); }
