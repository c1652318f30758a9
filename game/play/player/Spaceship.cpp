// The paint records and textures of the spaceship's looks.
#include "player/Spaceship.h"

#include <algorithm>

#include "persistence/ProfileData.h"
#include "player/SpaceshipBody.h"
#include "render/Skin.h"
#include "resource/ResourceManager.h"
#include "wire/ResourceResolver.h"

const Spaceship::PaintRecord Spaceship::kGoldPaint = {0xFFD58218, 0xFFF9A11C, 0, 0,          1,          0xFFD58218,
                                                      0,          0,          0xFFD58218, 0xFFFFC979, 0, 0xFFFFE479};
const Spaceship::PaintRecord Spaceship::kWhitePaint = {0xFFFFFFFF, 0xFFFFFFFF, 1,          0xFF808080, 2, 0xFF404040,
                                                       1,          0xFF808080, 0xFF808080, 0xFFFFFFFF, 0, 0xFFFFFFFF};
const Spaceship::PaintRecord Spaceship::kBlackPaint = {0xFF000000, 0xFF800000, 0,          0, 0,          0,
                                                       0,          0,          0xFF800000, 0xFF000000, 0xFFFF0000,
                                                       0xFFFFFFFF};

namespace {

Skin* optionalSkin(const WString& name) {
    if (!ResourceResolver::installed()) return nullptr;
    return ResourceManager::findInstalled<Skin>(false, name + u":0");
}

} // namespace

uint32_t Spaceship::shineColour(uint32_t level) {
    static constexpr uint32_t kShine[5] = {0x00FFFFFF, 0x40FFFFFF, 0x80FFFFFF, 0xC0FFFFFF, 0xFFFFFFFF};
    const uint32_t c = kShine[std::min<uint32_t>(level, 4)];
    const uint32_t alpha = (c >> 24) * 3 / 4;
    return (alpha << 24) | (c & 0x00FFFFFFu);
}

Spaceship::PaintRecord Spaceship::getProfilePaintjob(const ProfileData& profile) {
    PaintRecord r{};
    const uint32_t* words = profile.paint.words;
    for (int32_t i = 0; i < 10; ++i) r[i] = words[i];
    // The intensity is kept in range by the profile's repair; held here as well.
    const uint32_t intensity = std::min<uint32_t>(words[11], 4);
    const uint32_t alpha = uint32_t(float(intensity) / 4.0f * 223.0f + 32.0f);
    for (int32_t i : {3, 5, 7}) r[i] = (alpha << 24) | (r[i] & 0x00FFFFFFu);
    r[10] = r[11] = shineColour(words[10]);
    return r;
}

uint32_t Spaceship::rotateChannels(uint32_t c) {
    const uint32_t a = c & 0xFF000000u, red = (c >> 16) & 0xFF, green = (c >> 8) & 0xFF, blue = c & 0xFF;
    return a | (blue << 16) | (red << 8) | green;
}

Spaceship::PaintRecord Spaceship::buildPaintRecord(const ProfileData& profile, bool secondLocalPlayer) {
    PaintRecord r;
    if (profile.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_BLACK])
        r = kBlackPaint;
    else if (profile.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_WHITE])
        r = kWhitePaint;
    else if (profile.extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_GOLD])
        r = kGoldPaint;
    else
        r = getProfilePaintjob(profile);
    if (secondLocalPlayer) {
        r[8] = rotateChannels(r[8]);
        r[9] = rotateChannels(r[9]);
    }
    return r;
}

void Spaceship::loadClassicTextures(SpaceshipBody* body, int32_t) {
    if (!body) return;
    body->modelKind = 1;
    body->classicSkins[0] = optionalSkin(u"spaceshipClassicPlain");
    body->classicSkins[1] = optionalSkin(u"spaceshipClassicCockpit");
    body->classicSkins[2] = optionalSkin(u"spaceshipClassicSpecular");
}

void Spaceship::loadPaintjobTextures(SpaceshipBody* body, int32_t fuselage, int32_t pods, int32_t wing) {
    if (!body) return;
    static constexpr const char16_t* kParts[3] = {u"Fuselage", u"Pods", u"Wing"};
    static constexpr int32_t kVariants[3] = {4, 3, 4};
    const int32_t numbers[3] = {fuselage, pods, wing};
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t n = numbers[i];
        body->paintjobs[i] = (n >= 1 && n <= kVariants[i]) ? n : 0;
        body->paintjobSkins[i] = nullptr;
        if (body->paintjobs[i] == 0) continue;
        WString name = u"spaceshipClassicPaintjob";
        name += kParts[i];
        name += char16_t(u'A' + n - 1);
        body->paintjobSkins[i] = optionalSkin(name);
    }
}
