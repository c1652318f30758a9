// A player's points with their handicap bonus and the extra lives they earn, the kill window
// that turns quick kills into a multi-kill bonus, the named bonuses with their notices and
// sounds, the food that buys missiles, and the chat line. The calls run on every side, so all
// sides count the same; what only the player sees or hears happens where the game is shown.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/PlayerShip.h"
#include "fx/GameResources.h"
#include "fx/GameText.h"
#include "language/FormatThousands.h"
#include "language/TextIds.h"
#include "net/NetRole.h"
#include "object/QovBaseRpc.h"
#include "object/RoleClientScope.h"
#include "resource/ResourceManager.h"
#include "world/GameObject.h"

namespace {

constexpr int64_t kMaxScore = std::numeric_limits<int32_t>::max();

int32_t saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), kMaxScore));
}

bool switchOn(const GameController* game, int32_t index) { return game && game->unlockablesAtStart[index]; }

// One row of the bonus table: the points of the value (0: none), the notice's colour and sound.
struct BonusRow {
    int64_t (*points)(int64_t value, const GameController* game);
    uint32_t colour;
    const char16_t* sound;
};

int64_t noPoints(int64_t, const GameController*) { return 0; }

constexpr BonusRow kBonusRows[PlayerInfo::kBonusTypeCount] = {
    {[](int64_t v, const GameController*) { return v * 500; }, 0x800080FFu, u"bonusBeep"},
    {[](int64_t, const GameController*) -> int64_t { return 50000; }, 0x80FF0000u, u"extraLife"},
    {noPoints, 0x80FF0000u, u"extraMissile"},
    {[](int64_t, const GameController*) -> int64_t { return 100000; }, 0x80FFFFFFu, u"bonusBeep"},
    {[](int64_t v, const GameController*) { return (v + 1) * 1000; }, 0x80FF8000u, u"bonusBeep"},
    {[](int64_t v, const GameController*) { return (v + 10) * 100; }, 0x80FF8000u, u"bonusBeep"},
    {[](int64_t v, const GameController*) { return v * 100; }, 0x80FF00FFu, u"bonusBeep"},
    {noPoints, 0x80808080u, u"bonusBeep"},
    {noPoints, 0x80FFFF00u, u"bonusBeep"},
    {[](int64_t v, const GameController*) { return v * 150; }, 0x8000FF00u, u"bonusBeep"},
    {[](int64_t, const GameController* g) -> int64_t { return (int64_t(g ? g->planet : 0) + 1) * 1000; }, 0x8000FFFFu,
     u"bonusBeep"},
    {noPoints, 0xCC0000FFu, u"bonusBeep"},
    {noPoints, 0xFFFFD000u, u"bonusBeep"},
    {noPoints, 0xCCFF8000u, u"bonusBeep"},
};

// The detail line of a bonus before its points are known (empty: the points, when it has any).
WString bonusDetail(int32_t type, int32_t value) {
    switch (type) {
    case PlayerInfo::BONUS_WEAPON_SWITCH:
        return value >= 0 && value <= 12 ? gameText(TXT_WEAPONNAME0 + value) : WString();
    case PlayerInfo::BONUS_MEDALS:
    case PlayerInfo::BONUS_KEY:
        return formatString(u"(\u000C%d)", value);
    case PlayerInfo::BONUS_SATELLITE:
        return value >= 0 && value <= 3 ? gameText(TXT_SATELLITENAME0 + value) : WString();
    default:
        return WString();
    }
}

} // namespace

bool PlayerInfoRpcGiveBonus::isAcceptable() const {
    const int32_t type = std::get<0>(args);
    return type >= 0 && type < PlayerInfo::kBonusTypeCount;
}

int32_t PlayerInfo::handicapPercent(const GameController* game) {
    int32_t percent = 0;
    if (switchOn(game, HANDICAP_ONE_LIFE)) percent += 10;
    if (switchOn(game, HANDICAP_NO_EXTRA_LIVES)) percent += 10;
    if (switchOn(game, HANDICAP_HALF_MISSILES)) percent += 10;
    if (switchOn(game, HANDICAP_NO_POWERUPS)) percent += 20;
    return percent;
}

int32_t PlayerInfo::applyHandicap(int32_t points, int32_t percent) {
    return saturate((100 + int64_t(percent)) * int64_t(points) / 100);
}

// ---------------------------------------------------------------------------------------
// Points and extra lives

void PlayerInfo::addScore(int32_t points) { PlayerInfoRpcAddScore::call(this, points); }

void PlayerInfo::local_addScore(int32_t points) {
    // The dummy record earns nothing; nor does a player out of lives.
    if (isDummy() || bOutOfLives) return;
    GameController* game = PlayerInfo::runningGame();
    const int32_t gain = applyHandicap(points, handicapPercent(game));
    score = saturate(int64_t(score) + gain);
    if (game) game->waveStats.score = saturate(int64_t(game->waveStats.score) + gain);
    if (!switchOn(game, HANDICAP_NO_EXTRA_LIVES) && !grantingExtraLives_) {
        // Each extra life's bonus adds points through a nested call that may pass the next
        // mark itself; that call leaves the marks to this loop, which reads them again every
        // round, so the rule never nests. It grants one life per mark crossed and no more than
        // a score can hold; a mark at the top of the range can never be passed, and an
        // interval of 0 or less would never move it.
        grantingExtraLives_ = true;
        for (int32_t granted = 0; granted < kMaxExtraLifeMarks && nextExtraLifeScore <= score &&
                                  nextExtraLifeScore < kMaxScore && extraLifeInterval > 0;
             ++granted) {
            PlayerInfoRpcSetExtraLifeScore::call(this, saturate(int64_t(nextExtraLifeScore) + extraLifeInterval),
                                                 extraLifeInterval);
            giveBonus(BONUS_EXTRA_LIFE, 0);
            setLives(saturatingSum(lives, 1));
        }
        grantingExtraLives_ = false;
    }
    if (game) game->showPointsGained(dynamic_cast<GameObject*>(ship.getTarget()), gain);
}

// ---------------------------------------------------------------------------------------
// Kill window

void PlayerInfo::registerKill() {
    NetRole* role = NetRole::running();
    countUp(killsInWindow);
    lastKillTime = role ? role->time : 0.0;
    GameController* game = PlayerInfo::runningGame();
    // The early bird is the server's to give, also when the kill runs on every side.
    const RoleClientScope scope;
    if (scope.isClient || !role || !role->isServer || !game) return;
    if (game->waveStats.enemiesKilled == 0 && game->waveStats.playTime < 5.0) giveBonus(BONUS_EARLY_BIRD, 0);
}

// ---------------------------------------------------------------------------------------
// Bonuses

void PlayerInfo::giveBonus(int32_t type, int32_t value) { PlayerInfoRpcGiveBonus::call(this, type, value); }

PlayerInfo::BonusInfo PlayerInfo::bonusInfo(int32_t type, int32_t value, const GameController* game) {
    if (type < 0 || type >= kBonusTypeCount) QOV_ERROR(u"Unknown bonus");
    const BonusRow& row = kBonusRows[type];
    BonusInfo info;
    info.points = std::max(saturate(row.points(value, game)), 0);
    info.detail = bonusDetail(type, value);
    if (info.points > 0 && info.detail.empty())
        info.detail = formatThousands(info.points, gameText(TXT_THOUSANDSEPARATOR));
    info.colour = row.colour;
    info.sound = row.sound;
    return info;
}

void PlayerInfo::local_giveBonus(int32_t type, int32_t value) {
    GameController* game = PlayerInfo::runningGame();
    const BonusInfo info = bonusInfo(type, value, game);
    const WString title = gameText(TXT_BONUSNAME0 + type);
    if (info.points > 0) addScore(info.points);
    NetRole* role = NetRole::running();
    if (!role) return;
    if (role->isServer && role->gameType == NetRole::GAME_LOCAL && game) countUp(game->medals.counts[30 + type]);
    // The notice and its sound where the player's own game is shown (the sound is heard once
    // per computer).
    if (!isLocalPlayer()) return;
    if (gameHooks().showBonusNotice && game) gameHooks().showBonusNotice(game, title, info.detail, info.colour);
    if (Sound* sound = findGameResource<Sound>(info.sound)) playGlobalSound(sound, 1.0f);
}

// ---------------------------------------------------------------------------------------
// Food

void PlayerInfo::setFood(int32_t count) { PlayerInfoRpcSetFood::call(this, count); }

void PlayerInfo::local_setFood(int32_t count) {
    food = std::max(count, 0);
    const int32_t threshold = switchOn(PlayerInfo::runningGame(), HANDICAP_HALF_MISSILES) ? 100 : 50;
    if (food < threshold) return;
    setMissiles(saturatingSum(missiles, 1));
    giveBonus(BONUS_EXTRA_MISSILE, 0);
    food = 0;
}

// ---------------------------------------------------------------------------------------
// Chat

void PlayerInfo::sendChatMessage(const WString& text) {
    PlayerInfoRpcSendChatMessage::call(this, RpcText<kMaxChatLength>(text));
}

bool PlayerInfo::takeChatAllowance() {
    NetRole* role = NetRole::running();
    const double now = role ? role->time : 0.0;
    chatAllowance_ = std::min(kChatBurst, chatAllowance_ + (now - chatAllowanceTime_) * kChatPerSecond);
    chatAllowanceTime_ = now;
    if (chatAllowance_ >= 1.0) {
        chatAllowance_ -= 1.0;
        chatDropLogged_ = false;
        return true;
    }
    // One line per flood: the flood itself must not reach the log either.
    if (!chatDropLogged_)
        QOV_LOG(u"Chat messages of player %s come faster than %d a second: dropping them.",
                escapeControlCharacters(name), static_cast<int32_t>(kChatPerSecond));
    chatDropLogged_ = true;
    return false;
}

void PlayerInfo::local_sendChatMessage(const RpcText<kMaxChatLength>& text) {
    if (!takeChatAllowance()) return;
    // A peer's line with its control characters shown, never acted on: no forged log entry or
    // message line.
    const WString safe = escapeControlCharacters(text.text);
    gameConsoleLine(u"PlayerInfo::local_sendChatMessage", formatString(u"Chat message: %s", safe));
    if (MyRootObject* root = runningRoot())
        root->addSystemMessage(true, formatString(u"%s: %s", escapeControlCharacters(name), safe));
    if (PlayerShip* own = PlayerShip::of(ship.getTarget())) own->showSpeech(0, safe, 0.0);
}
