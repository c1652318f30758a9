// The game's root object: players, the controller, overlays and system messages.
#include "controller/MyRootObject.h"

#include <algorithm>
#include <memory>

#include "audio/Sound.h"
#include "base/Fatal.h"
#include "base/Format.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/PlayerInfo.h"
#include "controller/PlayerShip.h"
#include "controller/Spawn.h"
#include "core/Qov.h"
#include "fx/GameResources.h"
#include "fx/GameText.h"
#include "graphics/QovGraphics.h"
#include "gui/MessageViewer.h"
#include "io/SetAsideFiles.h"
#include "language/TextIds.h"
#include "net/LockstepAudit.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "object/QovBaseRpc.h"
#include "object/RpcCall.h"
#include "persistence/GameConfigurationRecord.h"
#include "persistence/ProfileData.h"
#include "persistence/SavegameResume.h"
#include "persistence/SavegameSnapshot.h"
#include "screen/Context.h"
#include "screens/IrisWipe.h"
#include "services/GameServices.h"
#include "services/SetAsideNotice.h"
#include "wire/Packet.h"
#include "world/ClassIdsController.h"
#include "world/GameObject.h"

QOV_RUNTIME_CLASS_ID(MyRootObject, NetRoot, class_ids::MyRootObject)
QOV_RPC_CLASS(MyRootObjectRpcAddSystemMessage, class_ids::MyRootObjectRpcAddSystemMessage)
QOV_RPC_CLASS(MyRootObjectRpcSetContextOverlay, class_ids::MyRootObjectRpcSetContextOverlay)
QOV_RPC_CLASS(MyRootObjectRpcRequestCloseOverlay, class_ids::MyRootObjectRpcRequestCloseOverlay)

GameView* MyRootObject::gameView() { return gameController; }

int32_t MyRootObject::inGameMenuButton(int set) {
    // The two controllers' default buttons when no configuration is at hand.
    static constexpr int32_t kDefaults[2] = {279, 327};
    GameConfigurationRecord* config = gameServices().configuration();
    return config ? config->joystickBindings[GameConfigurationRecord::JOYSTICKINGAMEMENU][set] : kDefaults[set];
}

bool MyRootObject::isInGameMenuKey(int32_t code) {
    if (code == kEscapeKey) return true;
    return code > 0 && (code == inGameMenuButton(0) || code == inGameMenuButton(1));
}

MyRootObject* MyRootObject::running() {
    NetRole* role = NetRole::running();
    NetRoot* root = role ? role->root : nullptr;
    // The class record's walk, not a dynamic_cast: enemies ask for their game every frame.
    return root && root->isKindOf(&classRecord) ? static_cast<MyRootObject*>(root) : nullptr;
}

void MyRootObject::netSerializeRootState(Packet* packet) {
    QovBase* controller = gameController;
    QovBase* overlay = contextOverlay;
    packet->doPointer2(controller);
    packet->doPointer2(overlay);
    if (packet->isWriting() || packet->hasError()) return;
    if (controller && !controller->isKindOf(&GameController::classRecord)) {
        packet->setError();
        return;
    }
    gameController = static_cast<GameController*>(controller);
    contextOverlay = overlay;
}

namespace {

// How long the message line shows each notice of a damaged saved game.
constexpr double kSavegameNoticeSeconds = 6.0;

Context* asScreen(QovBase* object) { return dynamic_cast<Context*>(object); }

bool showsGame() {
    NetRole* role = NetRole::running();
    return role && !role->isServer;
}

bool isNetworkGame(NetRole* role) {
    return role && (role->gameType == NetHost::GAME_LAN || role->gameType == NetHost::GAME_INTERNET);
}

} // namespace

void MyRootObject::tick(double time, double dt) {
    NetRole* running = NetRole::running();
    if (running && running->isServer) {
        // The key the players hit in this frame, before their records end the frame. A key that
        // closed the overlay in this frame does not open the next one.
        if (!bOverlayClosedThisFrame_)
            for (PlayerInfo* p : players())
                if (isInGameMenuKey(p->keyCode)) {
                    server_onMenuKey(p);
                    break;
                }
        bOverlayClosedThisFrame_ = false;
        // The notices of damaged saved games wait for a player and for the wave on the screen:
        // shown under the story at the planet's start, nobody would read them. Each has the line
        // to itself in turn (two paths in one message would not fit the message's length).
        GameController* game = gameController;
        savegameNoticeWait_ = std::max(0.0, savegameNoticeWait_ - dt);
        if (!savegameNotices_.empty() && savegameNoticeWait_ == 0.0 && game && !contextOverlay &&
            game->state >= GameController::STATE_WAVE_START && game->state <= GameController::STATE_WAVE_RUNNING &&
            !players().empty()) {
            game->setMessage(9, 0, float(kSavegameNoticeSeconds), savegameNotices_.front());
            savegameNotices_.erase(savegameNotices_.begin());
            savegameNoticeWait_ = kSavegameNoticeSeconds;
        }
    }
    if (gameController) gameController->bDisabled = contextOverlay != nullptr;
    QovBase::tick(time, dt);
    if (!showsGame()) return;
    if (messageList_) messageList_->tick(time, dt);
    if (Context* overlay = asScreen(contextOverlay)) overlay->managedTick(time, dt);
    // The story before a planet's first wave holds the game still: its frames make the planet's
    // pictures ready meanwhile, so that the game's first frame after it finds them on the card.
    if (gameController && gameController->bDisabled) gameController->preparePlanetPictures();
    NetRole* role = NetRole::running();
    GameConfigurationRecord* config = gameServices().configuration();
    // The second local player types nothing.
    if (!chatEntry && isNetworkGame(role) && !role->bSecondLocalClient && gameHooks().createChatEntry && config &&
        config->chatKey > 0 && gameKeyHit(config->chatKey))
        chatEntry = gameHooks().createChatEntry();
    if (!chatEntry) return;
    chatEntry->managedTick(time, dt);
    if (!chatEntry->closing) return;
    delete chatEntry;
    chatEntry = nullptr;
}

bool MyRootObject::gameShowsThroughWipe() {
    const IrisWipe* wipe = IrisWipe::screenStackWipe;
    return !wipe || wipe->current < 1.0f || wipe->target < 1.0f;
}

void MyRootObject::render() {
    // Nothing of the game shows through the screen wipe while it is closed and stays closed (a
    // story's first scene waiting for its pictures, the end of a fade-out): drawing it would only
    // make the pictures it uses at once. A paused game is left out of ordinary walks but still
    // shown.
    if (gameShowsThroughWipe())
        for (ChildIterator it(this, ChildIterator::INCLUDE_DISABLED); !it.done; it.advance())
            static_cast<QovBase*>(it.current)->render();
    if (!showsGame()) return;
    if (messageList_) messageList_->render();
    if (Context* overlay = asScreen(contextOverlay)) overlay->managedRender();
    if (chatEntry) chatEntry->managedRender();
}

MyRootObject::~MyRootObject() {
    delete chatEntry;
    chatEntry = nullptr;
    delete messageList_;
    messageList_ = nullptr;
}

namespace {

// The counters of a player's record that the player's part of a saved game carries.
struct SavedCounters {
    int32_t score, lives, food, missiles, nextExtraLifeScore, extraLifeInterval;
    static SavedCounters of(const PlayerInfo& p) {
        return {p.score, p.lives, p.food, p.missiles, p.nextExtraLifeScore, p.extraLifeInterval};
    }
    void restore(PlayerInfo& p) const {
        p.score = score;
        p.lives = lives;
        p.food = food;
        p.missiles = missiles;
        p.nextExtraLifeScore = nextExtraLifeScore;
        p.extraLifeInterval = extraLifeInterval;
    }
};

// A player record that no player holds yet, hung under the root on every side.
PlayerInfo* addDummyRecord(MyRootObject* root) {
    return spawnUnpaired(
        new PlayerInfo(),
        [root](PlayerInfo* record) {
            record->construct(PlayerInfo::DUMMY_PLAYER_ID, root->getAvailablePlayerID(), WString());
        },
        [root](PlayerInfo* record) { root->rpcAddChild(record); });
}

// The notices of the profile's saved games set aside, one for each; the rest of what was set
// aside stays for the front end.
std::vector<WString> savegamesSetAside(ProfileData& profile) {
    std::vector<WString> notices;
    for (const SetAsideFile& file : takeSavedGamesSetAside(profile)) notices.push_back(setAsideNotice(file, &gameText));
    return notices;
}

} // namespace

void MyRootObject::start() {
    NetRole* role = NetRole::running();
    QOV_ASSERT(role && role->isServer);
    GameController* controller = spawnUnpaired(
        new GameController(),
        [&](GameController* controller) {
            // The play field is the server's; clients draw it into their own windows.
            controller->construct(role->getScreenWidth(), role->getScreenHeight());
            if (startWave >= 0 && startWave < 120) controller->setWave(startWave);
        },
        [this](GameController* controller) { rpcAddChild(controller); });
    PlayerInfo* dummy = addDummyRecord(this);

    ProfileData* profile = gameServices().currentProfile();
    if (!profile) return;
    // The game as it stands before any saved game is read: a save that fails part-way must
    // not leave its values behind, neither for the next save tried nor for a new game. The
    // controller's part and the ship's are kept as written; the player's counters as they are.
    std::unique_ptr<Packet> freshGame = newSavegameSnapshot();
    controller->serializeSavegame(ProfileData::SAVEGAME_WAVE, freshGame.get());
    PlayerShip* ship = PlayerShip::of(dummy->getShip());
    std::unique_ptr<Packet> freshShip = newSavegameSnapshot();
    if (ship) {
        // Writing the ship's part also notes its power in the profile, which the resume reads.
        const int32_t powerLevel = profile->powerLevel;
        ship->serializeSavegame(ProfileData::SAVEGAME_WAVE, freshShip.get());
        profile->powerLevel = powerLevel;
    }
    const SavedCounters freshCounters = SavedCounters::of(*dummy);
    auto restoreFresh = [&] {
        if (ship) {
            std::unique_ptr<Packet> again = openSavegameSnapshot(freshShip->data(), freshShip->size());
            ship->serializeSavegame(ProfileData::SAVEGAME_WAVE, again.get());
        }
        freshCounters.restore(*dummy);
        std::unique_ptr<Packet> again = openSavegameSnapshot(freshGame->data(), freshGame->size());
        controller->serializeSavegame(ProfileData::SAVEGAME_WAVE, again.get());
    };
    // The controller's part, then the solo player's (still the dummy record: nobody has joined).
    bool damaged = false;
    const int32_t type = resumeSavedGame(
        *profile, role->gameType,
        [&](int32_t saveType, Packet& snapshot) {
            restoreFresh();
            controller->serializeSavegame(saveType, &snapshot);
            if (!snapshot.hasError()) dummy->serializeSavegame(saveType, &snapshot);
        },
        &damaged);
    // A saved game set aside here (its file whole, its parts refused: a damaged file is told
    // before the game starts) is told once the player is in: that it could not be read, where
    // it is kept, and how the game goes on; in the last notice where it fits the message's length.
    if (damaged) savegameNotices_ = savegamesSetAside(*profile);
    if (!savegameNotices_.empty()) {
        const WString next = gameText(type < 0 ? TXT_SAVEDGAMENEWMISSION : TXT_SAVEDGAMEFROMSTARSYSTEM);
        if (savegameNotices_.back().size() + 1 + next.size() <= size_t(rpc_detail::kDefaultTextLimit))
            savegameNotices_.back() += u"|" + next;
        else
            savegameNotices_.push_back(next);
    }
    if (type < 0) {
        restoreFresh();
        return;
    }
    controller->sceneryPlanet = controller->planet;
    controller->bResumed = true;
    controller->viewScale = 1.0f;
    controller->setState(0, 0.0);
    controller->setState(GameController::STATE_PLANET_INTRO, 0.25);
}

void MyRootObject::server_playerConnected(Node* peer) {
    NetRole* role = NetRole::running();
    if (!role || !peer) return;
    // Every side's shared generator, the newcomer's included, restarts from one seed, so that
    // what the calls after the join draw agrees on all of them.
    const uint32_t x1 = nextSharedRandom();
    const uint32_t x2 = nextSharedRandom();
    seedRandom((x2 & 0xFFFF0000u) | (x1 >> 16));
    PlayerInfo* record = placeFor(peer->playerToken, role->maxNodes);
    if (!record) return;
    // The server named the peer by the order of joining: a player who comes back shows his
    // earlier name again unless another player bears it now.
    if (record->hasLeft() && record->name != peer->name && !record->name.empty()) {
        const bool taken = std::any_of(role->nodes.begin(), role->nodes.end(), [&](const std::unique_ptr<Node>& n) {
            return n.get() != peer && n->bAnswered && n->name == record->name;
        });
        if (!taken) peer->name = record->name;
    }
    WString name = peer->name;
    if (name.size() > size_t(PlayerInfo::kMaxNameLength)) name.resize(size_t(PlayerInfo::kMaxNameLength));
    record->leftOrder = 0;
    record->ownerToken = peer->playerToken;
    record->setIdentity(peer->nodeUID, name);
    // A record a player left behind has no ship: its player gets one back, in his own paint.
    if (!record->getShip()) record->setInGame(true);
    addSystemMessage(true, formatString(gameText(TXT_PLAYERJOINED), name));
    // The banners the others see as he comes in (the running wave's title, the planet's name).
    if (GameController* game = gameController) game->showLinesTo(peer->nodeUID);
    // The paints sent before this player joined never reached the new screen.
    for (PlayerInfo* p : players())
        if (p != record) p->resendPaint();
}

PlayerInfo* MyRootObject::placeFor(const PlayerToken& token, int32_t places) {
    const std::vector<PlayerInfo*> all = players(true);
    // A player who comes back: the record he left, with its counters. His key is his own
    // (names are shown to everyone, shared by profiles and handed out again by the server).
    if (isPlayerToken(token))
        for (PlayerInfo* p : all)
            if (p->hasLeft() && p->ownerToken == token) return p;
    // A newcomer: the record no player has held yet (the one made with the game, which holds
    // what a continued solo game's save gave it), else a place of his own with a new player's
    // counters.
    for (PlayerInfo* p : all)
        if (p->isDummy() && !p->hasLeft()) return p;
    if (int32_t(all.size()) >= places) {
        // No place is free: the left record that holds least goes, so that players who drop in
        // and out never cost an away player his score: one that never earned a point before
        // one with points, and among equals whoever left first.
        const auto holdsLess = [](const PlayerInfo* a, const PlayerInfo* b) {
            if ((a->score > 0) != (b->score > 0)) return a->score <= 0;
            return a->leftOrder < b->leftOrder;
        };
        PlayerInfo* least = nullptr;
        for (PlayerInfo* p : all)
            if (p->hasLeft() && (!least || holdsLess(p, least))) least = p;
        if (least) least->destroy();
    }
    return addDummyRecord(this);
}

void MyRootObject::server_playerDisconnected(Node* peer) {
    if (!peer) return;
    for (PlayerInfo* p : players())
        if (p->playerId == peer->nodeUID) {
            addSystemMessage(false, formatString(gameText(TXT_PLAYERLEFT), p->name));
            p->setIdentity(PlayerInfo::DUMMY_PLAYER_ID, p->name);
            // The record stays with its counters for the player to come back to, and earns
            // nothing meanwhile (a dummy earns nothing); the ship leaves the game with its
            // player.
            p->leftOrder = ++leaves_;
            p->setInGame(false);
        }
    // Nobody is left to resume a pause whose player has gone: the game goes on.
    if (contextOverlay && pausedBy_ == peer->nodeUID) setContextOverlay(nullptr);
}

void MyRootObject::recordTickAudit(LockstepAudit& audit) {
    for (PlayerInfo* p : players(true)) {
        const double values[4] = {double(p->score), double(p->lives), double(p->food), double(p->missiles)};
        audit.recordProbe(u"counters", p, values, 4);
    }
}

int32_t MyRootObject::getAvailablePlayerID() {
    const std::vector<PlayerInfo*> all = players(true);
    for (int32_t n = 0;; ++n) {
        const bool used = std::any_of(all.begin(), all.end(), [n](PlayerInfo* p) { return p->playerNumber == n; });
        if (!used) return n;
    }
}

int32_t MyRootObject::countPlayers() { return static_cast<int32_t>(players().size()); }

PlayerInfo* MyRootObject::findLocalPlayerInfo() {
    NetRole* role = NetRole::running();
    if (!role || role->isServer) return nullptr;
    for (PlayerInfo* p : players())
        if (p->playerId == role->hostUID) return p;
    return nullptr;
}

PlayerInfo* MyRootObject::findSoloPlayerInfo() {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role && role->gameType == NetRole::GAME_LOCAL, u"THEROLE->gameType==GAME_LOCAL");
    // Before the player has joined, the solo player's record is still the dummy one.
    std::vector<PlayerInfo*> all = players();
    if (all.empty()) all = players(true);
    // A second peer that joined the local game makes a second player: then there is no one
    // solo player.
    return all.size() == 1 ? all.front() : nullptr;
}

std::vector<PlayerInfo*> MyRootObject::players(bool includeDummies) {
    std::vector<PlayerInfo*> list;
    for (BasicLink* c = firstChild; c; c = c->next) {
        if (c->bDeleted) continue;
        auto* p = dynamic_cast<PlayerInfo*>(c);
        if (p && (includeDummies || !p->isDummy())) list.push_back(p);
    }
    return list;
}

bool MyRootObject::allPlayersOut() {
    bool any = false;
    for (BasicLink* c = firstChild; c; c = c->next) {
        if (c->bDeleted || !static_cast<QovBase*>(c)->isKindOf(&PlayerInfo::classRecord)) continue;
        auto* p = static_cast<PlayerInfo*>(c);
        if (p->isDummy()) continue;
        if (!p->bOutOfLives) return false;
        any = true;
    }
    return any;
}

void MyRootObject::addSystemMessage(bool beep, const WString& text) {
    MyRootObjectRpcAddSystemMessage::call(this, beep, text);
}

void MyRootObject::local_addSystemMessage(bool beep, const WString& text) {
    systemMessages.push_back(text);
    if (systemMessages.size() > kMaxSystemMessages)
        systemMessages.erase(systemMessages.begin(), systemMessages.end() - kMaxSystemMessages);
    NetRole* role = NetRole::running();
    // Shown where the game is shown, once per screen (not by a second local player's role), in
    // the games that have players to tell about: network games and their playback.
    if (!showsGame() || role->bSecondLocalClient || !(isNetworkGame(role) || role->gameType == NetHost::GAME_PLAYBACK))
        return;
    // The role's own list, where it has one, shows it in one column with its connection notices.
    if (!role->showNotice(text)) {
        if (!messageList_ && qov && qov->pQovGraphics && GameServices::findFont(u"fontSmall"))
            messageList_ = MessageViewer::newInGameList(float(qov->pQovGraphics->screenWidth),
                                                        float(qov->pQovGraphics->screenHeight));
        if (messageList_) messageList_->addMessage(text);
    }
    if (beep)
        if (Sound* sound = findGameResource<Sound>(u"messageBeep")) playGlobalSound(sound, 1.0f);
}

void MyRootObject::setContextOverlay(QovBase* overlay) { MyRootObjectRpcSetContextOverlay::call(this, overlay); }

void MyRootObject::local_setContextOverlay(QovBase* overlay) {
    QovBase* previous = contextOverlay;
    if (overlay == previous) return;
    contextOverlay = overlay;
    pausedBy_ = PlayerInfo::DUMMY_PLAYER_ID;
    if (showsGame()) {
        if (Context* screen = asScreen(previous)) screen->onDeactivate(true);
        if (Context* screen = asScreen(overlay)) screen->onActivate(true);
    }
    NetRole* role = NetRole::running();
    // Every side removes a closed overlay itself: the call runs everywhere, so a delete from
    // inside it is never sent.
    if (!overlay && previous && role) previous->destroy();
}

void MyRootObject::server_onMenuKey(const PlayerInfo* player) {
    NetRole* role = NetRole::running();
    if (!role || !role->isServer || contextOverlay || !gameHooks().createPauseOverlay) return;
    if (QovBase* overlay = gameHooks().createPauseOverlay()) {
        setContextOverlay(overlay);
        pausedBy_ = player ? player->playerId : PlayerInfo::DUMMY_PLAYER_ID;
    }
}

void MyRootObject::requestCloseOverlay(uint32_t objectId) { MyRootObjectRpcRequestCloseOverlay::call(this, objectId); }

void MyRootObject::local_requestCloseOverlay(uint32_t objectId) {
    if (!contextOverlay || static_cast<uint32_t>(contextOverlay->objectUID) != objectId) return;
    setContextOverlay(nullptr);
    bOverlayClosedThisFrame_ = true;
}
