// The game core's hooks.
#include "session/InstallGameplay.h"

#include <vector>

#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "enemies/Enemy.h"
#include "hud/BonusNotice.h"
#include "hud/ContextBackground.h"
#include "hud/ContextHud.h"
#include "levels/file/LevelLoader.h"
#include "net/NetRole.h"
#include "net/RoleRunningScope.h"
#include "overlay/ContextChatEntry.h"
#include "overlay/OverlayPause.h"
#include "overlay/OverlayStack.h"
#include "persistence/SavegameSnapshot.h"
#include "pickups/PickupSpawning.h"
#include "player/PlayerObject.h"
#include "player/Spaceship.h"
#include "player/SpaceshipModel.h"
#include "projectiles/BulletIon.h"
#include "story/StorySequences.h"
#include "waves/WaveKinds.h"

void installGameplay() {
    GameHooks& hooks = gameHooks();
    hooks.createBackground = []() -> Context* { return new ContextBackground(); };
    hooks.createHud = []() -> Context* { return new ContextHud(); };
    hooks.createPauseOverlay = []() -> QovBase* { return spawnHere(new OverlayPause(), [](OverlayPause*) {}); };
    // The story: the server makes a sequence's stack; where the game is shown it fills it.
    OverlayStack::buildSequence = &buildStorySequence;
    hooks.createStoryOverlay = [](int32_t id) -> QovBase* {
        // The controller places it: the root object's overlay.
        return spawnObject(new OverlayStack(), [id](OverlayStack* stack) { stack->setStackId(id); });
    };
    hooks.createChatEntry = []() -> Context* { return new ContextChatEntry(); };
    hooks.showBonusNotice = [](GameController* game, const WString& title, const WString& detail, uint32_t colour) {
        if (auto* hud = game ? dynamic_cast<ContextHud*>(game->contextHud) : nullptr)
            hud->notices.addChild(new BonusNotice(title, detail, colour));
    };
    hooks.createShip = [](QovBase* info) -> QovBase* { return PlayerObject::createFor(dynamic_cast<PlayerInfo*>(info)); };
    // The paint record a player's ship wears with the profile.
    hooks.paintRecord = [](const ProfileData* profile, bool second, uint32_t(&words)[12]) {
        const Spaceship::PaintRecord record = Spaceship::buildPaintRecord(*profile, second);
        for (int i = 0; i < 12; ++i) words[i] = record[size_t(i)];
    };
    // The gifts and atoms that enter from the edge.
    hooks.spawnGift = [](GameController*, int32_t type, float x, float y, float) { pickups::spawnGift(type, x, y); };
    hooks.spawnAtom = [](GameController*, float x, float y, float, QovBase* target) {
        pickups::spawnAtom(x, y, dynamic_cast<PlayerInfo*>(target));
    };
    // The level of each planet played on one, from its level file.
    hooks.loadLevel = &loadPlanetLevel;
    // The classes a saved game may hold.
    setSavegameClasses({&GameController::classRecord});
}

NetRoot* makeGameRoot(const SoloSession::Options& options) {
    auto* root = new MyRootObject(options.startWave);
    root->bInvincibleShips = options.bInvincibleShips;
    return root;
}

void testAutopilotVolley(NetRole* server, int32_t damage) {
    if (!server || !server->isServer || !server->root) return;
    auto* root = dynamic_cast<MyRootObject*>(server->root);
    if (!root || !root->gameController) return;
    const RoleRunningScope serverCode(server);
    GameController* game = root->gameController;
    const std::vector<PlayerInfo*> players = root->players();
    if (players.empty() || !game->playerShotLayer) return;
    PlayerInfo* shooter = players.front();
    // The wave in play says which of its enemies the volleys spare for now (its bosses until
    // they have shown their first attacks).
    const WaveKind* kind = game->currentWave ? waveKindOf(game->currentWave->getRuntimeClass()->classID) : nullptr;
    bool (*const sparedForNow)(const Enemy*) = kind ? kind->sparedForNow : nullptr;
    // The targets first, one circle per enemy, as a player's bullet may hit them (enabled, on
    // screen, owner awake): a hit may remove objects from the role's table and the lists.
    std::vector<std::pair<int32_t, int32_t>> targets; // the circle's and its owner's numbers
    for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
        CollisionCircle* circle = Bullet::targetOf(e);
        auto* enemy = circle ? dynamic_cast<Enemy*>(circle->owner.get()) : nullptr;
        if (!enemy || enemy->health <= 0 || circle->bExcluded) continue;
        if (sparedForNow && sparedForNow(enemy)) continue;
        bool known = false;
        for (const auto& t : targets) known = known || t.second == enemy->objectUID;
        if (!known) targets.emplace_back(circle->objectUID, enemy->objectUID);
    }
    // Circles are not game objects: look objects up as what they are.
    auto live = [server](int32_t uid) -> QovBase* {
        auto it = server->objectMap.find(uid);
        QovBase* object = it == server->objectMap.end() ? nullptr : it->second;
        return object && !object->bDeleted ? object : nullptr;
    };
    for (const auto& [circleUid, enemyUid] : targets) {
        // Heavy ion shots made at the circle and hitting it at once, until the volley's damage
        // is dealt or the enemy is down: each is made and hits through its calls on every side.
        for (int32_t dealt = 0; dealt < damage;) {
            auto* circle = dynamic_cast<CollisionCircle*>(live(circleUid));
            auto* enemy = dynamic_cast<Enemy*>(live(enemyUid));
            if (!circle || !enemy || enemy->health <= 0 || circle->owner != enemy) break;
            // The server runs (serverCode above), so the shot is numbered by the server.
            auto* shot = spawnLayered(game->playerShotLayer, new BulletIon1(), [&](BulletIon1* s) {
                s->construct(shooter, circle->position.x, circle->position.y, circle->position.z, 1.5707964f);
            });
            if (!shot) break;
            dealt += shot->hitDamage;
            shot->hit(circle);
        }
    }
}
