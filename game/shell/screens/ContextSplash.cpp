// The splash screen's logos.
#include "screens/ContextSplash.h"

#include "effects/TimedSprite.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

QOV_RUNTIME_CLASS(ContextSplash, Context, nullptr)

namespace {

// A logo from the skin "<name>:0" (or skin 0 of the texture <name>); null when it is not loaded.
TimedSprite* makeLogo(const char16_t* name, float x) {
    Skin* skin = dynamic_cast<Skin*>(ResourceManager::findInstalled(false, WString(name) + u":0"));
    QovBase* resource = ResourceManager::findInstalled(false, name);
    if (auto* texture = dynamic_cast<Texture*>(resource); !skin && texture && !texture->skins.empty())
        skin = texture->skins[0].get();
    if (!skin) return nullptr;
    auto* logo = new TimedSprite();
    logo->setSkin(skin);
    logo->setPosition(x, 0.0f, 0.0f);
    logo->scaleMode = 1;
    logo->duration = 2.5;
    logo->fadeIn = 0.25;
    logo->fadeOut = 0.5;
    return logo;
}

} // namespace

ContextSplash::ContextSplash() {
    endTime = 3.5;
    clearColour = 0xff000000u;
    deleteOnPop = true;
    closeOnFire = true;
    showMousePointer = false;
    const bool channel = ResourceManager::findInstalled(false, u"channelLogo") != nullptr;
    if (TimedSprite* maker = makeLogo(u"qorbelmaw", channel ? -150.0f : 0.0f)) addChild(maker);
    if (channel)
        if (TimedSprite* second = makeLogo(u"channelLogo", 150.0f)) addChild(second);
}
