// The unlockables carousel: its layout, its scrolling and the exclusive groups of extras.
#include "career/ContextCareerUnlockables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Format.h"
#include "camera/Camera.h"
#include "career/UnlockablePanel.h"
#include "font/FontQuad.h"
#include "frontend/MenuScreenParts.h"
#include "global/GlobalUtilities.h"
#include "gui/MenuButton.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "persistence/ProfileData.h"
#include "render/Skin.h"
#include "resource/ResourceManager.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

float ContextCareerUnlockables::glideSpeed = 0.0f;

namespace {

// The extras' titles; each hint is the title's key + "HINT", the next text id.
constexpr int32_t kTitleIds[ProfileData::EXTRA_COUNT] = {
    TXT_UNLOCKABLEBACKGROUNDQUILLET1,         TXT_UNLOCKABLEBACKGROUNDQUILLET2,
    TXT_UNLOCKABLEBACKGROUNDQUILLET3,         TXT_UNLOCKABLEBACKGROUNDQUILLET4,
    TXT_UNLOCKABLEUNDERWEAR,                  TXT_UNLOCKABLECUSTOMIZATION_FUSELAGE,
    TXT_UNLOCKABLECUSTOMIZATION_PODS,         TXT_UNLOCKABLECUSTOMIZATION_WING,
    TXT_UNLOCKABLECUSTOMIZATION_PAINTINTENSITY, TXT_UNLOCKABLECUSTOMIZATION_SPECULAR,
    TXT_UNLOCKABLEDIFFICULTY2,                TXT_UNLOCKABLEPROGRESSINDICATOR,
    TXT_UNLOCKABLEPOINTSINDICATOR,            TXT_UNLOCKABLEDAMAGEINDICATOR,
    TXT_UNLOCKABLEDESTRUCTIONMETER,           TXT_UNLOCKABLEWAVE0WEAPONS,
    TXT_UNLOCKABLEGATLINGWEAPON,              TXT_UNLOCKABLEPLASMAWEAPON,
    TXT_UNLOCKABLEALTERNATIVESUPER,           TXT_UNLOCKABLESCORING_ONELIFE,
    TXT_UNLOCKABLESCORING_NOEXTRALIVES,       TXT_UNLOCKABLESCORING_HALVEMISSILES,
    TXT_UNLOCKABLESCORING_NOPOWERUPS,         TXT_UNLOCKABLEDOCKREARLEFT,
    TXT_UNLOCKABLEDOCKREARRIGHT,              TXT_UNLOCKABLEDOCKLEFT,
    TXT_UNLOCKABLEDOCKRIGHT,                  TXT_UNLOCKABLEFORKWEAPON,
    TXT_UNLOCKABLESPACESHIP_GOLD,             TXT_UNLOCKABLESPACESHIP_WHITE,
    TXT_UNLOCKABLESPACESHIP_BLACK,
};
constexpr int32_t kHintIds[ProfileData::EXTRA_COUNT] = {
    TXT_UNLOCKABLEBACKGROUNDQUILLET1HINT,         TXT_UNLOCKABLEBACKGROUNDQUILLET2HINT,
    TXT_UNLOCKABLEBACKGROUNDQUILLET3HINT,         TXT_UNLOCKABLEBACKGROUNDQUILLET4HINT,
    TXT_UNLOCKABLEUNDERWEARHINT,                  TXT_UNLOCKABLECUSTOMIZATION_FUSELAGEHINT,
    TXT_UNLOCKABLECUSTOMIZATION_PODSHINT,         TXT_UNLOCKABLECUSTOMIZATION_WINGHINT,
    TXT_UNLOCKABLECUSTOMIZATION_PAINTINTENSITYHINT, TXT_UNLOCKABLECUSTOMIZATION_SPECULARHINT,
    TXT_UNLOCKABLEDIFFICULTY2HINT,                TXT_UNLOCKABLEPROGRESSINDICATORHINT,
    TXT_UNLOCKABLEPOINTSINDICATORHINT,            TXT_UNLOCKABLEDAMAGEINDICATORHINT,
    TXT_UNLOCKABLEDESTRUCTIONMETERHINT,           TXT_UNLOCKABLEWAVE0WEAPONSHINT,
    TXT_UNLOCKABLEGATLINGWEAPONHINT,              TXT_UNLOCKABLEPLASMAWEAPONHINT,
    TXT_UNLOCKABLEALTERNATIVESUPERHINT,           TXT_UNLOCKABLESCORING_ONELIFEHINT,
    TXT_UNLOCKABLESCORING_NOEXTRALIVESHINT,       TXT_UNLOCKABLESCORING_HALVEMISSILESHINT,
    TXT_UNLOCKABLESCORING_NOPOWERUPSHINT,         TXT_UNLOCKABLEDOCKREARLEFTHINT,
    TXT_UNLOCKABLEDOCKREARRIGHTHINT,              TXT_UNLOCKABLEDOCKLEFTHINT,
    TXT_UNLOCKABLEDOCKRIGHTHINT,                  TXT_UNLOCKABLEFORKWEAPONHINT,
    TXT_UNLOCKABLESPACESHIP_GOLDHINT,             TXT_UNLOCKABLESPACESHIP_WHITEHINT,
    TXT_UNLOCKABLESPACESHIP_BLACKHINT,
};

// At most one member of a group stays on: the first member (in group order) that was
// switched on since `before` turns the others off. Members on together from an older
// profile stay so until one is newly switched on.
void keepOneOn(int32_t* enabled, const int32_t* before, int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) {
        if (enabled[i] == 0 || before[i] != 0) continue;
        for (int32_t j = first; j <= last; ++j) enabled[j] = 0;
        enabled[i] = 1;
        return;
    }
}

} // namespace

ContextCareerUnlockables::ContextCareerUnlockables() : scroll(0.0f, 4.0f, 3, true, false) {
    menu_parts::useMenuBackground(*this);
    list = new ContextMenu();
    list->navigationOwner = this;
    // Its panels are walked by this screen's navigation; the list itself walks nothing.
    list->bKeyboardNavigation = false;
    addChild(list);
    menu_parts::addTitle(*this, TXT_CAREERUNLOCKABLES);
    menu_parts::addBackButton(*this, TXT_BACK);
    const float dir = gLayoutDirectionF;
    // Placed at -128 x dir, which a menu item negates once more in right-to-left reading: the
    // arrow that moves the carousel left stays on the left in either order.
    previousButton = new MenuButton(-128.0f * dir, float(-cornerY), 0.0f, WString(1, u'\x0003'), WString());
    previousButton->setWidth(50);
    addItem(previousButton);
    nextButton = new MenuButton(128.0f * dir, float(-cornerY), 0.0f, WString(1, u'\x0004'), WString());
    nextButton->setWidth(50);
    addItem(nextButton);
    const bool rightToLeft = dir < 0.0f;
    for (int32_t k = 0; k < ProfileData::EXTRA_COUNT; ++k) {
        const int32_t slot = rightToLeft ? ProfileData::EXTRA_COUNT - 1 - k : k;
        list->addItem(new UnlockablePanel(kPanelSpacing * float(slot), 20.0f, 0.0f, k, ProfileData::EXTRA_PRICES[k],
                                          GameServices::text(kTitleIds[k]), GameServices::text(kHintIds[k])));
    }
    auto* keyIcon = new Renderable();
    keyIcon->setSkin(ResourceManager::findInstalled<Skin>(true, u"keyIcon:0"));
    keyIcon->setPosition(-20.0f, float(itemSpacing - cornerY), 0.0f);
    addChild(keyIcon);
    // Extra 1 glides into the middle from the side the reading starts on.
    if (rightToLeft) {
        scroll.setValue(7750.0f);
        scroll.setTarget(7250.0f, 0.0f);
        currentIndex = kLastIndex;
    } else {
        scroll.setValue(-250.0f);
        scroll.setTarget(250.0f, 0.0f);
        currentIndex = kFirstIndex;
    }
}

ContextCareerUnlockables::~ContextCareerUnlockables() = default;

void ContextCareerUnlockables::tickContents(double time, double dt) {
    ProfileData* profile = gameServices().currentProfile();
    int32_t before[ProfileData::EXTRA_COUNT] = {};
    if (profile) std::memcpy(before, profile->extrasEnabled, sizeof before);

    float drag = 0.0f;
    QovInput* input = QovInput::installed();
    if (auto* pointer = input ? static_cast<InputPointer*>(input->pointerList.firstChild) : nullptr) {
        if (pointer->pressed) glideSpeed = 0.0f;
        if (pointer->held && pointer->dragged && !pointer->owner) drag = -pointer->screenDelta.x;
        if (pointer->released && pointer->dragged && !pointer->owner) glideSpeed = pointer->velocity.x;
    }
    drag -= glideSpeed * float(dt);
    if (drag != 0.0f) {
        const int32_t lo = int32_t(kPanelSpacing) * kFirstIndex, hi = int32_t(kPanelSpacing) * kLastIndex;
        // Held in range before it becomes an integer: a wild flick speed converts safely.
        const float wanted = scroll.value + drag;
        const int32_t x = std::isfinite(wanted) ? int32_t(std::clamp(wanted, float(lo), float(hi))) : lo;
        scroll.setValue(float(x));
        currentIndex = std::clamp((x + 125) / 250, kFirstIndex, kLastIndex);
    }
    scroll.tick(time, dt);
    list->camera->position.x = list->camera->target.x = scroll.value;
    list->camera->position.y = list->camera->target.y = 0.0f;

    ContextMenu::tickContents(time, dt);

    previousButton->bDisabled = currentIndex <= kFirstIndex;
    nextButton->bDisabled = currentIndex >= kLastIndex;
    if (previousButton->takeClicked()) {
        currentIndex = std::clamp(currentIndex - 1, kFirstIndex, kLastIndex);
        scroll.setTarget(kPanelSpacing * float(currentIndex), 0.0f);
    }
    if (nextButton->takeClicked()) {
        currentIndex = std::clamp(currentIndex + 1, kFirstIndex, kLastIndex);
        scroll.setTarget(kPanelSpacing * float(currentIndex), 0.0f);
    }

    if (!profile) return;
    keepOneOn(profile->extrasEnabled, before, ProfileData::UNLOCKABLESPACESHIP_GOLD,
              ProfileData::UNLOCKABLESPACESHIP_BLACK);
    keepOneOn(profile->extrasEnabled, before, ProfileData::UNLOCKABLEBACKGROUNDQUILLET1,
              ProfileData::UNLOCKABLEBACKGROUNDQUILLET4);
}

void ContextCareerUnlockables::renderContents() {
    ContextMenu::renderContents();
    const ProfileData* profile = gameServices().currentProfile();
    if (!profile) return;
    GameServices& services = gameServices();
    if (FontQuad* large = services.font(FONT_LARGE))
        large->drawTextAt(0.0f, float(itemSpacing - cornerY), 0.0f, 0xffffffffu, TEXT_LEFT | TEXT_MIDDLE,
                          formatThousands(profile->keys));
    const int32_t bought =
        int32_t(std::count(std::begin(profile->bUnlocked), std::end(profile->bUnlocked), true));
    if (FontQuad* medium = services.font(FONT_MEDIUM))
        medium->drawTextAt(0.0f, float(-cornerY), 0.0f, 0xff80ff80u, TEXT_CENTRE | TEXT_MIDDLE,
                           formatString(GameServices::text(TXT_UNLOCKED), bought, int32_t(ProfileData::EXTRA_COUNT)));
}
