// The panel's states, its children per state and the purchase.
#include "career/UnlockablePanel.h"

#include <cmath>
#include <memory>

#include "audio/Sound.h"
#include "base/Format.h"
#include "camera/Camera.h"
#include "font/FontQuad.h"
#include "frontend/WrappedText.h"
#include "gui/MenuButton.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "persistence/ProfileData.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"
#include "services/GameServices.h"
#include "text/TextParagraph.h"
#include "text/TextRenderable.h"

UnlockablePanel::UnlockablePanel(float x, float y, float z, int32_t unlockableIndex, int32_t price,
                                 const WString& title, const WString& hint)
    : title(title), hint(hint), unlockableIndex(unlockableIndex), price(price),
      purchaseSound_(ResourceManager::findInstalled<Sound>(true, u"keyCollect")) {
    auto* frame = new FrameSkin(ResourceManager::findInstalled<Quad>(true, u"gui-game-panel:1"));
    frame->setFrame(25, 50, 25, 25);
    frame->setSize(kFrameWidth, kFrameHeight);
    bOwnsSkin = true;
    setSkin(frame);
    setPosition(x, y, z);
}

UnlockablePanel::~UnlockablePanel() = default;

void UnlockablePanel::tick(double time, double dt) {
    ProfileData* profile = gameServices().currentProfile();
    if (!profile) return;
    const int32_t wanted = profile->bUnlocked[unlockableIndex] ? STATE_PURCHASED
                           : profile->keys >= price        ? STATE_AFFORDABLE
                                                           : STATE_TOO_EXPENSIVE;
    gotoState(wanted, 0.0);
    QovBase::tick(time, dt);
    if (unlockButton && unlockButton->takeClicked()) {
        // The button exists only while the balance covered the price at the top of this tick.
        profile->keys -= price;
        profile->bUnlocked[unlockableIndex] = true;
        profile->extrasEnabled[unlockableIndex] = 1;
        if (purchaseSound_) purchaseSound_->play();
    }
}

void UnlockablePanel::render() {
    Renderable::render();
    if (!bHidden) QovBase::render();
}

void UnlockablePanel::onStateChange() {
    deleteChildren();
    unlockButton = nullptr;
    const float x = position.x, y = position.y, z = position.z;
    GameServices& services = gameServices();

    auto* titleText = new TextRenderable(x, y + 120.0f, z, title, services.font(FONT_MEDIUM), 0xff80ff80u);
    titleText->flags |= TEXT_MIDDLE;
    titleText->fitToWidth(int32_t(kFrameWidth) - 16, true);
    addChild(titleText);

    // The hint's lines, the block centred on its point both ways.
    if (FontQuad* small = services.font(FONT_SMALL)) {
        const std::unique_ptr<TextParagraph> block(layoutTextLines(small, 220.0f, -1.0f, hint));
        addCentredWrappedText(*this, V3(x, std::trunc(y + 25.0f + 0.5f * block->height), z), hint, small, 0xff80ff80u,
                              220.0f);
    }

    if (state == STATE_TOO_EXPENSIVE || state == STATE_AFFORDABLE) {
        auto* priceText = new TextRenderable(x, y - 70.0f, z, formatString(u"\x000F %d", price),
                                             services.font(FONT_MEDIUM), 0xffffffffu);
        priceText->flags = TEXT_CENTRE | TEXT_BOTTOM;
        addChild(priceText);
    }
    if (state == STATE_AFFORDABLE) {
        unlockButton = new MenuButton(0.0f, 0.0f, 0.0f, GameServices::text(TXT_UNLOCK), WString());
        unlockButton->setPosition(x, y - 100.0f, z);
        unlockButton->setWidth(200);
        addChild(unlockButton);
    } else if (state == STATE_PURCHASED) {
        if (ProfileData* profile = services.currentProfile()) {
            auto* onOff = new TextSpinBox(0.0f, 0.0f, 0.0f, &profile->extrasEnabled[unlockableIndex], 0, 1, TXT_OFF,
                                          WString(), WString());
            onOff->setPosition(x, y - 100.0f, z);
            onOff->setWidth(200);
            addChild(onOff);
        }
    }
}

V3 UnlockablePanel::getNavigationPoint(int32_t index) {
    if (index != 0 && index != 1) return V3(-1.0f, -1.0f, -1.0f);
    auto* context = static_cast<Context*>(findContext());
    const float dx = index == 0 ? -76.0f : 76.0f;
    return context->camera->worldToScreen(position.x + dx, position.y - 100.0f, position.z);
}
