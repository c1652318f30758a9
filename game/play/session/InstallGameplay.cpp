// The game core's hooks.
#include "session/InstallGameplay.h"

#include <vector>

#include "bosses/henterprise/BossHenterprise.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "enemies/Corn.h"
#include "enemies/EggShell.h"
#include "enemies/Enemy.h"
#include "enemies/WeaponPool.h"
#include "hazards/HazardHooks.h"
#include "hud/ContextBackground.h"
#include "hud/BonusNotice.h"
#include "hud/ContextHud.h"
#include "input/QovInput.h"
#include "net/NetRole.h"
#include "net/RoleRunningScope.h"
#include "overlay/ContextChatEntry.h"
#include "overlay/OverlayPause.h"
#include "overlay/OverlayStack.h"
#include "persistence/SavegameSnapshot.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletIon.h"
#include "projectiles/BulletTaper.h"
#include "pickups/PickupSpawning.h"
#include "player/PlayerObject.h"
#include "player/Satellite.h"
#include "player/Spaceship.h"
#include "player/SpaceshipModel.h"
#include "story/StorySequences.h"
#include "weapons/Weapon.h"

namespace {

// An enemy shot made on every side, in the enemy-shot layer.
template <class Construct> void launchEnemyShot(Bullet* shot, Construct construct) {
    GameController* game = GameController::current();
    spawnInLayer(game ? game->enemyShotLayer : nullptr, shot, [&](Bullet*) { construct(); });
}

} // namespace

void installGameplay() {
    GameHooks& hooks = gameHooks();
    hooks.createBackground = []() -> Context* { return new ContextBackground(); };
    hooks.createHud = []() -> Context* { return new ContextHud(); };
    hooks.createPauseOverlay = []() -> QovBase* {
        NetRole* role = NetRole::running();
        if (!role) return nullptr;
        auto* overlay = new OverlayPause();
        role->registerObject(overlay, 0);
        overlay->netPostReplicate();
        overlay->netPostReplicate2();
        return overlay;
    };
    // The story: the server makes a sequence's stack; where the game is shown it fills it.
    OverlayStack::buildSequence = &buildStorySequence;
    hooks.createStoryOverlay = [](int32_t id) -> QovBase* {
        NetRole* role = NetRole::running();
        if (!role) return nullptr;
        auto* stack = new OverlayStack();
        role->registerObject(stack, 0);
        stack->setStackId(id);
        stack->rpcNetPostReplicate();
        stack->rpcNetPostReplicate2();
        return stack;
    };
    hooks.createChatEntry = []() -> Context* { return new ContextChatEntry(); };
    // The game's tips name keys as the key bindings show them (the current language's names).
    hooks.keyName = [](int32_t code) -> WString {
        const QovInput* input = QovInput::installed();
        return input && code >= 0 && code < QovInput::kKeyCodeCount ? input->keyNames[code] : WString();
    };
    hooks.showBonusNotice = [](GameController* game, const WString& title, const WString& detail, uint32_t colour) {
        if (auto* hud = game ? dynamic_cast<ContextHud*>(game->contextHud) : nullptr)
            hud->notices.addChild(new BonusNotice(title, detail, colour));
    };
    hooks.createShip = [](QovBase* info) -> QovBase* { return PlayerObject::createFor(dynamic_cast<PlayerInfo*>(info)); };
    hooks.weaponPowerLevel = [](QovBase* info) -> int32_t {
        auto* player = dynamic_cast<PlayerInfo*>(info);
        auto* ship = player ? dynamic_cast<PlayerObject*>(player->getShip()) : nullptr;
        return ship ? ship->getPowerLevel() : -1;
    };
    // The player's record reaches its ship's looks, words and saved part through these.
    hooks.paintRecord = [](const ProfileData* profile, bool second, uint32_t(&words)[12]) {
        const Spaceship::PaintRecord record = Spaceship::buildPaintRecord(*profile, second);
        for (int i = 0; i < 12; ++i) words[i] = record[size_t(i)];
    };
    hooks.setShipPaintColours = [](QovBase* ship, const uint32_t(&c)[9]) {
        if (auto* s = dynamic_cast<PlayerObject*>(ship); s && s->model)
            s->model->setPaintColours(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
    };
    hooks.setShipPaintjob = [](QovBase* ship, int32_t a, int32_t b, int32_t c) {
        if (auto* s = dynamic_cast<PlayerObject*>(ship); s && s->model) Spaceship::loadPaintjobTextures(s->model, a, b, c);
    };
    hooks.shipSpeech = [](QovBase* ship, const WString& text) {
        if (auto* s = dynamic_cast<PlayerObject*>(ship)) s->showSpeech(0, text, 0.0);
    };
    hooks.showShipSpeech = [](QovBase* ship, int32_t textId, const WString& text, double duration) {
        if (auto* s = dynamic_cast<PlayerObject*>(ship)) s->showSpeech(textId, text, duration);
    };
    hooks.shipSavegame = [](QovBase* ship, int32_t mode, Packet* packet) {
        if (auto* s = dynamic_cast<PlayerObject*>(ship)) s->serializeSavegame(mode, packet);
    };
    // The pickups: enemies' drops, eggs' coins, cobs' popcorn, gifts and atoms from the edge.
    Enemy::dropSpawner = [](Enemy* enemy, int32_t entry, int32_t count) {
        pickups::dropEntry(entry, count, enemy->position.x, enemy->position.y, []() { return pickRandomWeaponType(false); });
    };
    EggShell::coinSpawner = [](EggShell*, int32_t value, float x, float y, float vx, float vy) {
        pickups::spawnFloatingCoin(value, x, y, vx, vy);
    };
    Corn::popcornSpawner = [](Enemy*, float x, float y, float scale) { pickups::spawnPopcorn(x, y, scale); };
    hooks.spawnGift = [](GameController*, int32_t type, float x, float y, float) { pickups::spawnGift(type, x, y); };
    hooks.spawnAtom = [](GameController*, float x, float y, float, QovBase* target) {
        pickups::spawnAtom(x, y, dynamic_cast<PlayerInfo*>(target));
    };
    // The hazards' shots and the safebox's satellites.
    HazardHooks::fireBolt = [](int32_t kind, float x, float y, float z, float angle, float speed, float value,
                               uint32_t colour) {
        BulletBolt* bolt = kind == 3 ? static_cast<BulletBolt*>(new BulletBolt3())
                           : kind == 4 ? static_cast<BulletBolt*>(new BulletBolt4())
                                       : static_cast<BulletBolt*>(new BulletBolt5());
        launchEnemyShot(bolt, [&] { bolt->construct(x, y, z, angle, speed, value, colour); });
    };
    HazardHooks::fireLayeredBolt = [](int32_t, float x, float y, float z, float angle, float speed, float value,
                                      uint32_t colourA, uint32_t colourB) {
        auto* bolt = new BulletBolt1();
        launchEnemyShot(bolt, [&] { bolt->construct(x, y, z, angle, speed, value, colourA, colourB); });
    };
    HazardHooks::fireTaperBeam = [](Enemy* owner, float x, float y, float z, float angle, float taper, float rate,
                                    float ramp) {
        auto* beam = new BulletTaperBlue();
        launchEnemyShot(beam, [&] { beam->construct(owner, x, y, z, angle, taper, rate, ramp); });
    };
    HazardHooks::releaseSatellite = [](int32_t type, float x, float y, float) { Satellite::spawn(type, x, y); };
    HazardHooks::bulletImpactFactor = [](const GameObject* attacker) {
        auto* bullet = dynamic_cast<const Bullet*>(attacker);
        return bullet ? bullet->impact : 0.0f;
    };
    // The ship's weapon of a type, made inside the ship's weapon-change call on every side.
    PlayerObject::weaponFactory = [](PlayerObject* ship, int32_t type, int32_t level) -> GameObject* {
        return Weapon::createForPlayer(ship->player(), type, level);
    };
    // The classes a saved game may hold.
    setSavegameClasses({&GameController::classRecord});
}

NetRoot* makeGameRoot(const SoloSession::Options& options) {
    auto* root = new MyRootObject(options.startWave);
    root->bInvincibleShips = options.bInvincibleShips;
    return root;
}

SoloSession::ControlScript testAutopilot() {
    return [](int64_t) {
        SoloControls controls;
        controls.mouseHeld[0] = true;
        return controls;
    };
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
    // The targets first, one circle per enemy, as a player's bullet may hit them (enabled, on
    // screen, owner awake): a hit may remove objects from the role's table and the lists.
    std::vector<std::pair<int32_t, int32_t>> targets; // the circle's and its owner's numbers
    for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
        CollisionCircle* circle = Bullet::targetOf(e);
        auto* enemy = circle ? dynamic_cast<Enemy*>(circle->owner) : nullptr;
        if (!enemy || enemy->health <= 0 || circle->bExcluded) continue;
        // The Henterprise's circle reaches into view while the hull is still beyond the edge:
        // it is spared until it has stood at its edge through its first two attacks (states 2
        // and 3 of every form), so that unattended runs see the hull as a player does.
        if (auto* boss = dynamic_cast<BossHenterprise*>(enemy); boss && boss->state < 4) continue;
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
            auto* shot = new BulletIon1();
            server->registerObject(shot, 0);
            shot->construct(shooter, circle->position.x, circle->position.y, circle->position.z, 1.5707964f);
            postReplicatePair(shot);
            game->playerShotLayer->rpcAddChild(shot);
            dealt += shot->hitDamage;
            shot->hit(circle);
        }
    }
}
