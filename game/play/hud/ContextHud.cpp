// The head-up display: layout, the client's frame, the panels, the scoreboard, the touch
// buttons, the debug lines and the message lines.
#include "hud/ContextHud.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Format.h"
#include "base/TextMarkup.h"
#include "camera/CameraDisplay.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "fx/GameText.h"
#include "gui/MessageViewer.h"
#include "hud/BonusNotice.h"
#include "hud/HudReadings.h"
#include "input/QovInput.h"
#include "language/FormatThousands.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"
#include "screens/ContextMenu.h"
#include "services/GameServices.h"
#include "text/TextLine.h"
#include "text/TextParagraph.h"
#include "text/TextRun.h"
#include "world/ClassIdsHud.h"

QOV_RUNTIME_CLASS_ID(ContextHud, Context, class_ids::ContextHud)

namespace {

// The engine's debug bit of the game's own debug drawing.
constexpr int32_t kHudDebugBit = 0x100;
constexpr float kNoticeSpacing = 30.0f;
constexpr int kVisibleNotices = 5;
constexpr float kScoreboardNameWidth = 128.0f;

bool isClientHere() {
    // The scope only serves as the test; its saved flag is restored at once.
    const RoleClientScope scope;
    return scope.isClient;
}

GameConfigurationRecord* hudConfiguration() {
    return gameServices().configuration();
}

bool touchInput() {
    QovInput* input = QovInput::installed();
    return input && input->inputMode == QovInput::INPUT_TOUCH;
}

// The notice's anchor: where it draws itself this frame.
void placeNotice(QovBase* notice, float x, float y) {
    if (auto* bonus = dynamic_cast<BonusNotice*>(notice))
        bonus->anchor = V3(x, y, 0.0f);
    else if (auto* r = dynamic_cast<Renderable*>(notice))
        r->setPosition(x, y, 0.0f);
}

// How long the notice has been shown: a bonus notice keeps its own clock.
double noticeAge(const QovBase* notice) {
    if (auto* bonus = dynamic_cast<const BonusNotice*>(notice)) return bonus->timeShown;
    return notice->timeInState;
}

} // namespace

ContextHud::Layout ContextHud::computeLayout(int32_t W, int32_t H, bool secondLocalPlayer, int32_t layoutDirection,
                                             int32_t type, int32_t firingMethod) {
    Layout l;
    int32_t s = secondLocalPlayer ? 1 : -1;
    s *= layoutDirection;
    // The panels keep away from the on-screen fire button.
    if (type == 1 ? firingMethod == 2 : firingMethod == 1) s = -s;
    l.side = s;
    const int32_t m = type == 1 ? 60 : 30;
    l.pause = V3(float(-(W / 4) * s), float(H / 2 - m), 0.0f);
    l.missile = V3(float((30 - W / 2) * s), float(H / 2 - m), 0.0f);
    l.fire = V3(float((30 - W / 2) * s), float(m - H / 2), 0.0f);
    l.meterBar = V3(0.0f, float(H / 2 - 15), 0.0f);
    l.heatBars = V3(float((W * s) / 2 - 168 * s), float(H / 2 - 16), 0.0f);
    l.destructionBar = V3(float((W / 2 - 10) * s), 0.0f, 0.0f);
    l.destructionTextFlags = s < 0 ? 18u : 24u;
    return l;
}

ContextHud::ContextHud() {
    const CameraDisplay& display = CameraDisplay::current();
    screenWidth = display.screenWidth;
    screenHeight = display.screenHeight;
    const int32_t W = screenWidth, H = screenHeight;
    if (NetRole* role = NetRole::running()) {
        bSecondLocalPlayer = role->bSecondLocalClient;
        gameType = role->gameType;
    }
    if (GameConfigurationRecord* config = hudConfiguration()) touchFiringMethod = config->touchFiringMethod;

    fontSmall_ = findGameResource<FontQuad>(u"fontSmall");
    fontMedium_ = findGameResource<FontQuad>(u"fontMedium");
    fontLarge_ = findGameResource<FontQuad>(u"fontLarge");
    topPanel_ = findGameResource<Quad>(u"hud:0");
    bottomPanelLeft_ = findGameResource<Quad>(u"hud:1");
    bottomPanelRight_ = findGameResource<Quad>(u"hud:2");
    scoreboardPanel_ = findGameResource<Quad>(u"gui-game-scoreboard:0");
    touchPause_ = findGameResource<Quad>(u"hud-touchscreen:1");
    touchMissile_ = findGameResource<Quad>(u"hud-touchscreen:3");
    touchFire_ = findGameResource<Quad>(u"hud-touchscreen:4");
    overheatBeep_ = findGameResource<Sound>(u"overheatBeep");

    setUpLine(messenger1, fontMedium_, 0.0f, 105.0f, 20, float(W));
    setUpLine(messenger2, fontLarge_, 0.0f, 50.0f, 20, float(W));
    setUpLine(messenger3, fontMedium_, 0.0f, 10.0f, 20, float(W));
    // Between the bottom corners that the network notices keep to.
    setUpLine(messenger9, fontSmall_, 0.0f, float(-(H / 2)), 36, float(W - 2 * MessageViewer::kInGameCornerWidth));

    Texture* heat = findGameResource<Texture>(u"hudHeat");
    for (int i = 0; i < 5; ++i) heatBars[i] = std::make_unique<ProgressBar>(heat, -1, i, false);
    meterBar = std::make_unique<ProgressBar>(findGameResource<Texture>(u"percentageBar"), 0, 1, false);
    destructionBar = std::make_unique<ProgressBar>(findGameResource<Texture>(u"hudDestruction"), 0, 1, true);
    destructionText = std::make_unique<TextRenderable>(0.0f, 0.0f, 0.0f, WString(), fontSmall_, 0xFFFFFFFFu);

    layout = computeLayout(W, H, bSecondLocalPlayer, gLayoutDirection, gameType, touchFiringMethod);
    side = layout.side;
    const V3 centres[3] = {layout.pause, layout.missile, layout.fire};
    for (int i = 0; i < 3; ++i) {
        PlayerInfo::touchButtonCentre[i][0] = centres[i].x;
        PlayerInfo::touchButtonCentre[i][1] = centres[i].y;
    }
    meterBar->setPosition(layout.meterBar.x, layout.meterBar.y, layout.meterBar.z);
    for (auto& bar : heatBars) {
        bar->setScale(float(-side), 1.0f, 1.0f);
        bar->setPosition(layout.heatBars.x, layout.heatBars.y, layout.heatBars.z);
    }
    destructionBar->setScale(float(-side), 1.0f, 1.0f);
    destructionBar->setPosition(layout.destructionBar.x, layout.destructionBar.y, layout.destructionBar.z);
    destructionText->flags = layout.destructionTextFlags;
    destructionText->bRemoveWhenDone = false;
    destructionText->bShadow = false;
    crosshair.bSkipVisibility = true;
    crosshair.setSkin(findGameResource<Quad>(u"crosshair:0"));
    crosshair.color = 0x8080FF00u;
}

ContextHud::~ContextHud() {
    destructionEntries.deleteChildren();
    notices.deleteChildren();
}

void ContextHud::setUpLine(Line& l, FontQuad* font, float x, float y, uint32_t flags, float wrapWidth) {
    l.font = font;
    l.position = V3(x, y, 0.0f);
    l.flags = flags;
    l.wrapWidth = wrapWidth;
}

ContextHud::Line* ContextHud::line(int32_t messenger) {
    switch (messenger) {
    case 1: return &messenger1;
    case 2: return &messenger2;
    case 3: return &messenger3;
    case 9: return &messenger9;
    default: return nullptr;
    }
}

void ContextHud::showMessage(int32_t messenger, const WString& text, double duration) {
    Line* target = line(messenger);
    if (!target) return;
    if (target == &messenger9 && bNoticeShown_) {
        waitingTip_ = text;
        waitingTipDuration_ = duration;
        return;
    }
    target->text = text;
    target->timeLeft = text.empty() ? 0.0 : duration;
    target->block.reset();
    if (!text.empty() && target->font)
        target->block.reset(layoutTextLines(target->font, target->wrapWidth, -1.0f, text));
}

void ContextHud::showNotice(const WString& text, double duration) {
    bNoticeShown_ = false;
    showMessage(9, text, duration);
    bNoticeShown_ = !messenger9.text.empty();
}

PlayerInfo* ContextHud::localPlayer() const {
    MyRootObject* root = MyRootObject::running();
    return root ? root->findLocalPlayerInfo() : nullptr;
}

void ContextHud::tickContents(double time, double dt) {
    if (!isClientHere()) return;
    Context::tickContents(time, dt);
    PlayerInfo* p = localPlayer();
    if (!p) return;
    const V3 target = readPointerTarget(p);
    crosshair.setPosition(target.x, target.y, target.z);
    scoreboardColumn = static_cast<int32_t>(std::trunc(time / 3.0)) % 3;
    tickNotices(time, dt);
    tickScoreRollUp(p->score, time, dt);
    const ShipReadings ship = readShip(p);
    if (ship.hasShip) updateHeatGauge(ship.heatReserve, ship.overheated);
    GameController* g = GameController::current();
    if (g && g->unlockables[14]) updateDestructionMeter(takeDamageDealt(p));
    if (g && g->waveStats.meterHealth > 0)
        meterBar->setProgress(float(g->waveStats.meterDamage) / float(g->waveStats.meterHealth));
    if (ship.hasShip && updateOverheatWarning(ship.heatReserve) && overheatBeep_) playGlobalSound(overheatBeep_, 1.0f);
    for (Line* l : {&messenger1, &messenger2, &messenger3, &messenger9}) {
        if (l->text.empty()) continue;
        l->timeLeft -= dt;
        if (l->timeLeft <= 0.0) {
            l->text.clear();
            l->timeLeft = 0.0;
            l->block.reset();
        }
    }
    if (bNoticeShown_ && messenger9.text.empty()) {
        bNoticeShown_ = false;
        // An empty text waiting (a clear) has nothing to do: the line is clear already.
        if (!waitingTip_.empty()) showMessage(9, waitingTip_, waitingTipDuration_);
        waitingTip_.clear();
    }
}

void ContextHud::tickNotices(double time, double dt) {
    const float x = float((screenWidth * side) / 2);
    float y = float(screenHeight / 2) + std::trunc(noticeScroll) - 50.0f;
    int placed = 0;
    for (BasicLink* c = notices.firstChild; c && placed < kVisibleNotices; c = c->next, ++placed) {
        auto* notice = static_cast<QovBase*>(c);
        placeNotice(notice, x, y);
        notice->tick(time, dt);
        y -= kNoticeSpacing;
    }
    auto* first = static_cast<QovBase*>(notices.firstChild);
    if (!first || noticeAge(first) <= 1.0) return;
    noticeScroll += float(dt) * kNoticeSpacing;
    if (noticeScroll <= kNoticeSpacing) return;
    noticeScroll = 0.0f;
    notices.removeChild(first);
    delete first;
}

void ContextHud::tickScoreRollUp(int32_t score, double time, double dt) {
    // Widened: a score near the top of its range must not wrap.
    const float target = static_cast<float>(static_cast<int64_t>(score) + 3);
    if (target != displayedScore.target) displayedScore.setTargetIfNew(target);
    displayedScore.tick(time, dt);
}

int32_t ContextHud::shownScore(int32_t realScore) const {
    const double rolled = std::trunc(double(displayedScore.value));
    return rolled < double(realScore) ? static_cast<int32_t>(rolled) : realScore;
}

WString ContextHud::clipName(FontQuad* font, const WString& name, float maxWidth) {
    if (!font) return name;
    int32_t fit = static_cast<int32_t>(maxWidth);
    font->measureText(false, &fit, 0, name);
    const size_t n = static_cast<size_t>(std::clamp<int32_t>(fit, 0, static_cast<int32_t>(name.size())));
    if (n >= name.size()) return name;
    return name.substr(0, n) + u"...";
}

void ContextHud::renderContents() {
    if (!isClientHere()) return;
    Context::renderContents();
    PlayerInfo* p = localPlayer();
    if (!p) return;
    for (BasicLink* c = notices.firstChild; c; c = c->next) {
        auto* notice = static_cast<QovBase*>(c);
        if (noticeAge(notice) != 0.0) notice->render();
    }
    renderPanels(p);
    if (gameType != NetHost::GAME_LOCAL && gameType != NetHost::GAME_LOCAL2) renderScoreboard();
    if (touchInput()) renderTouchButtons(p);
    GameConfigurationRecord* config = hudConfiguration();
    if (readMouseSteering(p) && config && config->touchControlMethod == 0 && touchInput()) crosshair.render();
    if (render_device::debugFlags() & kHudDebugBit) renderDebugLines();
    if (!bSecondLocalPlayer)
        for (const Line* l : {&messenger1, &messenger2, &messenger3, &messenger9}) renderLine(*l);
}

void ContextHud::renderPanels(PlayerInfo* p) {
    const int32_t W = screenWidth, H = screenHeight;
    Renderable top;
    top.bSkipVisibility = true;
    top.setSkin(topPanel_);
    top.setScale(float(-side), 1.0f, 1.0f);
    top.setPosition(float((W * side) / 2), float(H / 2), 0.0f);
    top.render();
    if (fontMedium_)
        fontMedium_->drawTextAt(top.position.x - 92.0f * float(side), top.position.y - 16.0f, 0.0f, 0xFFFFFFFFu,
                                side == -1 ? 24u : 18u,
                                formatThousands(shownScore(p->score), gameText(TXT_THOUSANDSEPARATOR)));

    for (auto& bar : heatBars) bar->render();
    GameController* g = GameController::current();
    if (g && g->unlockables[14]) {
        destructionBar->render();
        destructionText->render();
    }
    if (!bSecondLocalPlayer && g && g->isMeterVisible()) {
        meterBar->render();
        if (meterBar->progress > 0.0f && fontSmall_)
            fontSmall_->drawText(meterBar.get(), 20,
                                 formatString(u"%.2lf%%", static_cast<double>(meterBar->progress * 100.0f)));
    }

    Renderable bottom;
    bottom.bSkipVisibility = true;
    bottom.setSkin(side == -1 ? bottomPanelLeft_ : bottomPanelRight_);
    bottom.setPosition(float((W / 2 + 66) * side), float(-(H / 2)), 0.0f);
    bottom.render();
    if (!fontSmall_) return;
    const float x0 = bottom.position.x + (side == -1 ? 92.0f : -204.0f);
    const float y0 = bottom.position.y + 14.0f;
    const uint32_t colour = 0xC0FFFFFFu;
    fontSmall_->drawTextAt(x0, y0, 0.0f, colour, 18, formatString(u"%d", p->lives));
    fontSmall_->drawTextAt(x0 + 40.0f, y0, 0.0f, colour, 18, formatString(u"%d", p->missiles));
    // Without a ship or a weapon there is no power level to show.
    const int32_t power = readWeaponPowerLevel(p);
    if (power >= 0) fontSmall_->drawTextAt(x0 + 80.0f, y0, 0.0f, colour, 18, formatString(u"%d", power));
    fontSmall_->drawTextAt(x0 + 120.0f, y0, 0.0f, colour, 18, formatString(u"%d", readFood(p)));
}

void ContextHud::renderScoreboard() {
    MyRootObject* root = MyRootObject::running();
    if (!root) return;
    const int32_t W = screenWidth, H = screenHeight;
    const float dir = gLayoutDirectionF;
    Renderable panel;
    panel.bSkipVisibility = true;
    panel.setSkin(scoreboardPanel_);
    panel.setScale(float(gLayoutDirection), 1.0f, 1.0f);
    panel.setPosition(float(W / 2 - 210) * dir, float(H / 2 - 24 * (root->countPlayers() + 1)), 0.0f);
    panel.render();
    if (!fontSmall_) return;

    Renderable r;
    r.bSkipVisibility = true;
    r.color = 0x7F80FF80u;
    r.setPosition(float(W / 2 - 1) * dir, float(H / 2 - 2), 0.0f);
    auto move = [&r](float dx, float dy) { r.setPosition(r.position.x + dx, r.position.y + dy, r.position.z); };
    static constexpr int32_t kHeaders[3] = {TXT_SCORE, TXT_LIVES, TXT_PING};
    const int32_t column = std::clamp(scoreboardColumn, 0, 2);
    move(-200.0f * dir, 0.0f);
    fontSmall_->drawText(&r, uint32_t(gAlignLeading1), gameText(kHeaders[column]));
    move(200.0f * dir, -24.0f);
    for (PlayerInfo* player : root->players()) {
        const uint32_t paint = readPaintColour(player);
        r.color = (paint & 0x00FFFFFFu) | (((paint >> 24) >> 1) << 24);
        move(-200.0f * dir, 0.0f);
        fontSmall_->drawText(&r, uint32_t(gAlignLeading) | 0x201u,
                             clipName(fontSmall_, player->name, kScoreboardNameWidth));
        r.color = 0x7F80FF80u;
        move(200.0f * dir, 0.0f);
        WString value;
        if (column == 0)
            value = formatThousands(player->score, gameText(TXT_THOUSANDSEPARATOR));
        else if (column == 1)
            value = formatString(u"%d", player->lives);
        else
            value = formatString(u"%dms", static_cast<int32_t>(std::trunc(readLatency(player) * 1000.0f)));
        fontSmall_->drawText(&r, uint32_t(gAlignTrailing1), value);
        move(0.0f, -24.0f);
    }
}

void ContextHud::renderTouchButtons(PlayerInfo* p) {
    auto button = [](Skin* skin, const V3& at) {
        Renderable b;
        b.bSkipVisibility = true;
        b.scaleMode = 1; // keeps its shape on a picture of other proportions
        b.setSkin(skin);
        b.setPosition(at.x, at.y, at.z);
        b.render();
    };
    button(touchPause_, layout.pause);
    if (p->missiles > 0) button(touchMissile_, layout.missile);
    if (touchFiringMethod == 1 || touchFiringMethod == 2) button(touchFire_, layout.fire);
}

void ContextHud::renderDebugLines() {
    GameController* g = GameController::current();
    if (!g || !fontSmall_) return;
    const float top = float(screenHeight / 2);
    auto lineAt = [this](float y, uint32_t colour, const WString& text) {
        fontSmall_->drawTextAt(0.0f, y, 0.0f, colour, 4, text);
    };
    lineAt(top - 10.0f, 0xFFFFFFFFu,
           formatString(u"planet %d (%.2lf%%)", g->planet, static_cast<double>(g->planetProgress * 100.0f)));
    lineAt(top - 30.0f, 0xFFFFFFFFu,
           formatString(u"wave %d (%.2lf%%)", g->wave, static_cast<double>(g->waveProgress * 100.0f)));
    lineAt(top - 50.0f, 0xFFFFFFFFu, formatString(u"waveInPlanet %d-%d", g->planet, g->waveInPlanet));
    lineAt(top - 70.0f, 0x80FFFFFFu, formatString(u"primaryEnemies %d", g->primaryEnemyCount));
    lineAt(top - 90.0f, 0x80FFFFFFu, formatString(u"secondaryEnemies %d", g->secondaryEnemyCount));
    lineAt(top - 110.0f, 0x80FFFFFFu, formatString(u"enemyTargetAreas %d", g->enemyCircles.countChildren()));
    const int32_t collectibles = g->collectibleLayer ? g->collectibleLayer->countChildren() : 0;
    lineAt(top - 130.0f, 0x80FFFFFFu, formatString(u"collectibles %d", collectibles));
}

void ContextHud::renderLine(const Line& l) {
    if (l.text.empty() || !l.font || !l.block) return;
    // The block's top edge: centred on the position (0x10) or standing on it (0x20).
    float y = l.position.y;
    if (l.flags & 0x10u) y += std::trunc(l.block->height / 2.0f);
    if (l.flags & 0x20u) y += l.block->height;
    for (ChildIterator row(l.block.get(), 0); !row.done; row.advance()) {
        auto* textLine = static_cast<TextLine*>(row.current);
        float x = l.position.x;
        if (l.flags & 0x04u) x -= std::trunc(textLine->width / 2.0f);
        if (l.flags & 0x08u) x -= textLine->width;
        for (ChildIterator piece(textLine, 0); !piece.done; piece.advance()) {
            auto* run = static_cast<TextRun*>(piece.current);
            const uint32_t colour = run->colour == TextMarkup::kOwnerColour ? 0xFFFFFFFFu : run->colour;
            l.font->drawTextAt(x, y, l.position.z, colour, 3, run->text);
            x = std::trunc(x + run->width);
        }
        y -= l.block->lineHeight;
    }
}
