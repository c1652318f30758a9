// Speech bubbles.
#include "fx/SpeechBubble.h"

#include <algorithm>

#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "render/Skin.h"
#include "resource/ResourceManager.h"
#include "wire/ResourceResolver.h"

namespace {

constexpr float kDefaultScreenWidth = 800.0f;

} // namespace

SpeechBubble::SpeechBubble(int32_t bubbleStyle, bool alternateLook)
    : style(bubbleStyle), bAlternateLook(alternateLook) {
    frameIndex = (style != 0 ? 1 : 0) + (alternateLook ? 2 : 0);
    textColour = alternateLook ? kAlternateColour : kColour;
    font = findGameResource<FontQuad>(u"fontSmall");
    if (ResourceResolver::installed()) {
        WString name = u"gui-game-speechBubble:";
        name += char16_t(u'0' + frameIndex);
        frameSkin = ResourceManager::findInstalled<Skin>(false, name);
    }
}

double SpeechBubble::defaultDuration(const WString& shown) {
    return std::max(kMinimumSeconds, kSecondsPerCharacter * double(shown.size()));
}

void SpeechBubble::setText(float w, const WString& shown, double seconds) {
    text = shown;
    if (text.empty()) {
        remaining = 0.0;
        bDeleted = true;
        return;
    }
    if (w <= 0.0f) {
        NetRole* role = NetRole::running();
        const float screen = (role && role->screenWidth > 0) ? float(role->screenWidth) : kDefaultScreenWidth;
        w = screen / 3.0f;
    }
    width = w;
    remaining = seconds > 0.0 ? seconds : defaultDuration(text);
}

void SpeechBubble::tick(double time, double dt) {
    remaining -= dt;
    if (remaining <= 0.0) bDeleted = true;
    Renderable::tick(time, dt);
}

void SpeechBubble::render() {
    if (text.empty() || bDeleted) return;
    if (frameSkin) {
        pSkin = frameSkin;
        Renderable::render();
    }
    if (font) font->drawTextAt(position.x, position.y, position.z, textColour, 0x14, text);
}
