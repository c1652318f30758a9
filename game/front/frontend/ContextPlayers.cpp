// The players screen's layout, its buttons and the selection of a profile by pointing.
#include "frontend/ContextPlayers.h"

#include "base/Text.h"
#include "base/TextMarkup.h"
#include "font/FontQuad.h"
#include "frontend/ContextEnterName.h"
#include "frontend/MenuScreenParts.h"
#include "frontend/ProfileListItem.h"
#include "global/Global.h"
#include "gui/BackButton.h"
#include "gui/GUIpanel.h"
#include "gui/MenuButton.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "screens/ContextManager.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

QOV_RUNTIME_CLASS(ContextPlayers, ContextMenu, nullptr)

namespace {

constexpr uint32_t kCheckMark = 1;
constexpr uint32_t kOtherNameColour = 0xFF80FF80u;

float rowCentre(size_t row) { return ProfileListItem::kFirstRowCentre - ProfileListItem::kRowHeight * float(row); }

} // namespace

ContextPlayers::ContextPlayers() : nameFont(GameServices::findFont(u"fontMedium")) {
    deleteOnPop = true;
    const float m = gLayoutDirectionF;
    GameServices::playSound(u"bling");
    addChild(new GUIpanel(0.0f, 0.0f, 0.0f, 640.0f, 384.0f, true, GameServices::text(TXT_PLAYERS)));

    addButton = menu_parts::addButton(*this, TXT_ADDPLAYER, -128.0f, -170.0f * m);
    addButton->setWidth(160);

    deleteButton = menu_parts::addButton(*this, TXT_DELETEPLAYER, -128.0f);
    deleteButton->setWidth(160);
    deleteButton->confirmText = GameServices::text(TXT_CONFIRM);

    auto* done = new BackButton(170.0f * m, -128.0f, 0.0f, GameServices::text(TXT_DONE), WString());
    done->setWidth(160);
    addItem(done);

    profileList = new ProfileListItem();
    addItem(profileList);
}

ContextPlayers::~ContextPlayers() = default;

std::vector<int32_t> ContextPlayers::listedSlots() {
    std::vector<int32_t> slots;
    if (!theGlobal) return slots;
    for (int32_t i = 0; i < ProfileManager::SLOT_COUNT; ++i)
        if (theGlobal->profiles.profiles[i].name[0] != 0) slots.push_back(i);
    return slots;
}

void ContextPlayers::tickContents(double time, double dt) {
    const int32_t count = theGlobal ? theGlobal->profiles.countProfiles() : 0;
    addButton->bDisabled = count >= kMaxProfiles;
    deleteButton->bDisabled = count <= 1;
    ContextMenu::tickContents(time, dt);
    if (!theGlobal) return;
    ProfileManager& profiles = theGlobal->profiles;

    if (addButton->takeClicked()) {
        gameServices().pushScreen(new ContextEnterName(true));
    } else if (deleteButton->takeClicked()) {
        // The button may have been enabled when the question was asked; the last profile
        // stays whatever happened since.
        if (profiles.countProfiles() > 1) {
            profiles.deleteProfile(profiles.current);
            profiles.onCurrentProfileChanged();
        }
    }

    const QovInput* input = QovInput::installed();
    if (!input || !input->isAnyPointerPressed()) return;
    const std::vector<int32_t> slots = listedSlots();
    const int32_t row = ProfileListItem::rowAt(mouse.x, mouse.y, int32_t(slots.size()));
    if (row < 0) return;
    profiles.current = slots[size_t(row)];
    profiles.onCurrentProfileChanged();
}

void ContextPlayers::renderContents() {
    if (auto* beneath = dynamic_cast<Context*>(prev)) beneath->managedRender();
    ContextMenu::renderContents();
    if (!theGlobal) return;
    FontQuad* font = nameFont;
    const ProfileManager& profiles = theGlobal->profiles;
    const std::vector<int32_t> slots = listedSlots();
    for (size_t row = 0; row < slots.size(); ++row) {
        const bool current = slots[row] == profiles.current;
        // Names come from the profiles file: what could steer the text layout is dropped.
        TextRenderable name(ProfileListItem::kRowLeft * gLayoutDirectionF, rowCentre(row), 0.0f,
                            TextMarkup::sanitize(profiles.getProfileName(slots[row])), font,
                            current ? 0xFFFFFFFFu : kOtherNameColour);
        name.bShadow = false;
        name.flags = uint32_t(gAlignLeadingMiddle) + TEXT_GDI;
        name.fitToWidth(300, false);
        name.render();
        if (current)
            font->drawTextAt(gLayoutDirection > 0 ? 165.0f : -160.0f, rowCentre(row), 0.0f, 0xFFFFFFFFu,
                             TEXT_CENTRE | TEXT_MIDDLE, WString(1, char16_t(kCheckMark)));
    }
}
