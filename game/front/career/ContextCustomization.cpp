// The paint shop's layout, its swatch sets and the preview ship.
#include "career/ContextCustomization.h"

#include <cmath>

#include "base/Format.h"
#include "frontend/MenuScreenParts.h"
#include "gui/MenuButton.h"
#include "gui/PaintjobSwatch.h"
#include "gui/ValueSwatch.h"
#include "language/TextIds.h"
#include "persistence/ProfileData.h"
#include "player/Spaceship.h"
#include "player/SpaceshipBody.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "services/GameServices.h"
#include "util/ColorBlend.h"

namespace {

// The words of the paint record, as the profile stores it.
enum Word : int32_t {
    BODY, COCKPIT, FUSELAGE_JOB, FUSELAGE, PODS_JOB, PODS, WING_JOB, WING, EXHAUST1, EXHAUST2, SPECULAR, OPACITY
};

// A channel in [0, 1] (held there) as a byte, truncated: 0.25 gives 0x3F, 0.5 0x7F.
uint32_t channelByte(float c) { return uint32_t(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f); }
uint32_t opaque(float r, float g, float b) {
    return 0xFF000000u | channelByte(r) << 16 | channelByte(g) << 8 | channelByte(b);
}

// The caption of a choice button: the lock glyph and a blank in front while its extra is off.
WString choiceCaption(int32_t textId, bool locked) {
    return formatString(u"%s%s", locked ? WString(u"\x000E ") : WString(), GameServices::text(textId));
}

} // namespace

ContextCustomization::ContextCustomization() {
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, TXT_CUSTOMIZATIONTITLE);
    const auto text = &GameServices::text;
    defaultButton = new MenuButton(0.0f, float(-cornerY), 0.0f, text(TXT_CUSTOMIZATIONDEFAULT), WString());
    defaultButton->setWidth(160);
    defaultButton->confirmText = text(TXT_CONFIRM);
    addItem(defaultButton);
    menu_parts::addBackButton(*this, TXT_BACK);

    preview = new SpaceshipBody();
    Spaceship::loadClassicTextures(preview, 0);
    if (preview->exhaust) preview->exhaust->setThrust(32.0f, 1.0f);
    preview->rotation.z = 1.5707964f;
    addChild(preview);

    const ProfileData* profile = gameServices().currentProfile();
    const auto locked = [profile](int32_t extra) { return !profile || profile->extrasEnabled[extra] == 0; };
    struct Row {
        MenuButton** left;
        int32_t leftText;
        MenuButton** right;
        int32_t rightText;
        bool leftLocked, rightLocked;
    };
    const Row rows[6] = {
        {&bodyColorButton, TXT_CUSTOMIZATIONBODYCOLOR, &cockpitColorButton, TXT_CUSTOMIZATIONCOCKPITCOLOR, false,
         false},
        {&exhaustColor1Button, TXT_CUSTOMIZATIONEXHAUSTCOLOR1, &exhaustColor2Button, TXT_CUSTOMIZATIONEXHAUSTCOLOR2,
         false, false},
        {&fuselageColorButton, TXT_CUSTOMIZATIONFUSELAGECOLOR, &fuselagePaintjobButton,
         TXT_CUSTOMIZATIONFUSELAGEPAINTJOB, locked(ProfileData::UNLOCKABLECUSTOMIZATION_FUSELAGE),
         locked(ProfileData::UNLOCKABLECUSTOMIZATION_FUSELAGE)},
        {&podsColorButton, TXT_CUSTOMIZATIONPODSCOLOR, &podsPaintjobButton, TXT_CUSTOMIZATIONPODSPAINTJOB,
         locked(ProfileData::UNLOCKABLECUSTOMIZATION_PODS), locked(ProfileData::UNLOCKABLECUSTOMIZATION_PODS)},
        {&wingColorButton, TXT_CUSTOMIZATIONWINGCOLOR, &wingPaintjobButton, TXT_CUSTOMIZATIONWINGPAINTJOB,
         locked(ProfileData::UNLOCKABLECUSTOMIZATION_WING), locked(ProfileData::UNLOCKABLECUSTOMIZATION_WING)},
        {&paintOpacityButton, TXT_CUSTOMIZATIONPAINTOPACITY, &specularButton, TXT_CUSTOMIZATIONSPECULAR,
         locked(ProfileData::UNLOCKABLECUSTOMIZATION_PAINTINTENSITY),
         locked(ProfileData::UNLOCKABLECUSTOMIZATION_SPECULAR)},
    };
    const float x0 = float(80 - cornerX), x1 = x0 + 160.0f;
    float y = std::trunc(2.5f * float(itemSpacing));
    for (const Row& row : rows) {
        for (int side = 0; side < 2; ++side) {
            auto* button = new MenuButton(side == 0 ? x0 : x1, y, 0.0f,
                                          choiceCaption(side == 0 ? row.leftText : row.rightText,
                                                        side == 0 ? row.leftLocked : row.rightLocked),
                                          WString());
            button->setWidth(160);
            addItem(button);
            *(side == 0 ? row.left : row.right) = button;
        }
        y -= float(itemSpacing);
    }

    swatches = new QovBase();
    addChild(swatches);
    clearSwatches();
}

ContextCustomization::~ContextCustomization() = default;

void ContextCustomization::clearSwatches() {
    swatches->deleteChildren();
    swatchCursorX = cornerX - 5 * itemSpacing - 24;
    swatchCursorY = int32_t(2.5f * float(itemSpacing));
}

void ContextCustomization::addSwatch(ColorSwatch* swatch) {
    swatch->setPosition(float(swatchCursorX), float(swatchCursorY), 0.0f);
    swatches->addChild(swatch);
    registerNavigableItem(swatch);
    swatchCursorX += itemSpacing;
    if (swatchCursorX > cornerX) {
        swatchCursorX = cornerX - 5 * itemSpacing - 24;
        swatchCursorY -= itemSpacing;
    }
}

void ContextCustomization::addShadedHuePalette(uint32_t* field, bool locked) {
    static constexpr float kHues[12][3] = {{1, 0, 0},   {1, 0, 0.5f}, {1, 0, 1},   {0.5f, 0, 1}, {0, 0, 1},
                                           {0, 0.5f, 1}, {0, 1, 1},   {0, 1, 0.5f}, {0, 1, 0},  {0.5f, 1, 0},
                                           {1, 1, 0},   {1, 0.5f, 0}};
    for (int half = 0; half < 2; ++half)
        for (int shade = 0; shade < 3; ++shade)
            for (int i = 0; i < 6; ++i) {
                const float* hue = kHues[half * 6 + i];
                float c[3];
                for (int k = 0; k < 3; ++k)
                    c[k] = shade == 0 ? hue[k] * 0.5f : shade == 1 ? hue[k] : hue[k] * 0.5f + 0.5f;
                const uint32_t colour = opaque(c[0], c[1], c[2]);
                addSwatch(new ValueSwatch(!locked, field, colour, colour));
            }
}

void ContextCustomization::addHuePalette(uint32_t* field) {
    // Around the circle from red: blue rises, red falls, green rises, blue falls, red rises,
    // green falls, in quarter steps.
    for (int i = 0; i < 24; ++i) {
        const int leg = i / 4;
        const float t = float(i % 4) * 0.25f;
        float r = 0, g = 0, b = 0;
        switch (leg) {
        case 0: r = 1, b = t; break;
        case 1: r = 1 - t, b = 1; break;
        case 2: g = t, b = 1; break;
        case 3: g = 1, b = 1 - t; break;
        case 4: r = t, g = 1; break;
        default: r = 1, g = 1 - t; break;
        }
        const uint32_t colour = opaque(r, g, b);
        addSwatch(new ValueSwatch(true, field, colour, colour));
    }
}

void ContextCustomization::addColorRamp(uint32_t* field, uint32_t from, uint32_t to, bool locked) {
    for (int i = 0; i < 6; ++i) {
        const uint32_t colour = interpolateColor(from, to, float(i) / 5.0f);
        addSwatch(new ValueSwatch(!locked, field, colour, colour));
    }
}

void ContextCustomization::addPaintjobSwatches(uint32_t* field, const char16_t* part, int32_t count, bool locked) {
    Texture* plain = ResourceManager::findInstalled<Texture>(true, u"spaceshipClassicPlain");
    // The record's word holds the number; the swatch stores it as a signed one.
    auto* target = reinterpret_cast<int32_t*>(field);
    for (int32_t value = 0; value <= count; ++value) {
        Texture* layer = nullptr;
        if (value > 0) {
            WString name = u"spaceshipClassicPaintjob";
            name += part;
            name += char16_t(u'A' + value - 1);
            layer = ResourceManager::findInstalled<Texture>(true, name);
        }
        addSwatch(new PaintjobSwatch(!locked, target, value, plain, layer));
    }
}

void ContextCustomization::addLevelSwatches(uint32_t* field, bool locked) {
    for (uint32_t i = 0; i < 5; ++i)
        addSwatch(new ValueSwatch(!locked, field, i, interpolateColor(0xFF000000u, 0xFFFFFFFFu, float(i) / 4.0f)));
}

float ContextCustomization::previewTilt(double time) {
    const double f = time * 0.25 - std::floor(time * 0.25);
    const double g = f < 0.5 ? f : 1.0 - f;
    return float(4.0 * g - 1.0);
}

void ContextCustomization::tickContents(double time, double dt) {
    ProfileData* profile = gameServices().currentProfile();
    if (profile) {
        uint32_t* w = profile->paint.words;
        const auto off = [profile](int32_t extra) { return profile->extrasEnabled[extra] == 0; };
        const bool fuselageLocked = off(ProfileData::UNLOCKABLECUSTOMIZATION_FUSELAGE);
        const bool podsLocked = off(ProfileData::UNLOCKABLECUSTOMIZATION_PODS);
        const bool wingLocked = off(ProfileData::UNLOCKABLECUSTOMIZATION_WING);
        constexpr uint32_t kDark = 0xFF202020u, kLight = 0xFFC0C0C0u;
        if (defaultButton->takeClicked()) profile->paint.setDefaults();
        if (bodyColorButton->takeClicked()) {
            clearSwatches();
            addShadedHuePalette(&w[BODY], false);
            addColorRamp(&w[BODY], kDark, kLight, false);
        }
        if (cockpitColorButton->takeClicked()) {
            clearSwatches();
            addHuePalette(&w[COCKPIT]);
            addColorRamp(&w[COCKPIT], kDark, kLight, false);
        }
        if (fuselagePaintjobButton->takeClicked()) {
            clearSwatches();
            addPaintjobSwatches(&w[FUSELAGE_JOB], u"Fuselage", 4, fuselageLocked);
        }
        if (fuselageColorButton->takeClicked()) {
            clearSwatches();
            addShadedHuePalette(&w[FUSELAGE], fuselageLocked);
            addColorRamp(&w[FUSELAGE], kDark, kLight, fuselageLocked);
        }
        if (podsPaintjobButton->takeClicked()) {
            clearSwatches();
            addPaintjobSwatches(&w[PODS_JOB], u"Pods", 3, podsLocked);
        }
        if (podsColorButton->takeClicked()) {
            clearSwatches();
            addShadedHuePalette(&w[PODS], podsLocked);
            addColorRamp(&w[PODS], kDark, kLight, podsLocked);
        }
        if (wingPaintjobButton->takeClicked()) {
            clearSwatches();
            addPaintjobSwatches(&w[WING_JOB], u"Wing", 4, wingLocked);
        }
        if (wingColorButton->takeClicked()) {
            clearSwatches();
            addShadedHuePalette(&w[WING], wingLocked);
            addColorRamp(&w[WING], kDark, kLight, wingLocked);
        }
        if (specularButton->takeClicked()) {
            clearSwatches();
            addLevelSwatches(&w[SPECULAR], off(ProfileData::UNLOCKABLECUSTOMIZATION_SPECULAR));
        }
        if (paintOpacityButton->takeClicked()) {
            clearSwatches();
            addLevelSwatches(&w[OPACITY], off(ProfileData::UNLOCKABLECUSTOMIZATION_PAINTINTENSITY));
        }
        if (exhaustColor1Button->takeClicked()) {
            clearSwatches();
            addHuePalette(&w[EXHAUST1]);
        }
        if (exhaustColor2Button->takeClicked()) {
            clearSwatches();
            addHuePalette(&w[EXHAUST2]);
            addSwatch(new ValueSwatch(true, &w[EXHAUST2], 0xFF000000u, 0xFF000000u));
            addSwatch(new ValueSwatch(true, &w[EXHAUST2], 0xFFFFFFFFu, 0xFFFFFFFFu));
        }
    }

    preview->setTilt(previewTilt(time), 1);
    if (profile) {
        // The profile's own paint, never the preset paints of the extras.
        const Spaceship::PaintRecord r = Spaceship::getProfilePaintjob(*profile);
        const int32_t* s = Spaceship::kSentWords;
        preview->setPaintColours(r[s[0]], r[s[1]], r[s[2]], r[s[3]], r[s[4]], r[s[5]], r[s[6]], r[s[7]], r[s[8]]);
        // The textures are looked up only when a number changed.
        const int32_t jobs[3] = {int32_t(r[FUSELAGE_JOB]), int32_t(r[PODS_JOB]), int32_t(r[WING_JOB])};
        if (!jobsApplied_ || jobs[0] != appliedJobs_[0] || jobs[1] != appliedJobs_[1] || jobs[2] != appliedJobs_[2]) {
            Spaceship::loadPaintjobTextures(preview, jobs[0], jobs[1], jobs[2]);
            for (int i = 0; i < 3; ++i) appliedJobs_[i] = jobs[i];
            jobsApplied_ = true;
        }
    }
    ContextMenu::tickContents(time, dt);
}
