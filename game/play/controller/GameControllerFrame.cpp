// The game's frame: play-field areas, enemy counts, the running wave, pending objects, debug
// keys, the loss of the game, the camera rail and the end of a wave; and the pickups that fly
// in from the screen edge and the enemy-halo cool-down.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Counting.h"
#include "base/Fatal.h"
#include "base/SharedRandom.h"
#include "camera/BlendingCamera.h"
#include "camera/EasingCamera.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlanetPictures.h"
#include "controller/PlayerInfo.h"
#include "controller/Wave.h"
#include "math/Angles.h"
#include "math/Geometry.h"
#include "net/LockstepProbe.h"
#include "net/NetRole.h"
#include "object/ObjectPool.h"
#include "object/QovBaseRpc.h"
#include "object/RoleClientScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Texture.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"
#include "screen/ContextBlender.h"
#include "services/GameServices.h"
#include "wire/ResourceResolver.h"
#include "world/GameObject.h"
#include "world/LevelView.h"

namespace {

constexpr int32_t kKeyF1 = 59, kKeyF5 = 63, kKeyF6 = 64, kKeyF7 = 65, kKeyF8 = 66;

// The visible area, the ship's area with its margin and the extended area, from the game
// camera's depth.
void measureAreas(GameController& game) {
    const float halfW = game.halfFieldWidth(), halfH = game.halfFieldHeight();
    const float hw = -halfW;
    const float cameraZ = game.contextGame ? game.contextGame->camera->position.z : hw;
    const float f = cameraZ / hw / game.zoom;
    float* visible = game.visibleArea;
    float* ship = game.shipArea;
    visible[0] = f * hw;
    visible[1] = f * halfH;
    visible[2] = f * halfW;
    visible[3] = f * -halfH;
    ship[0] = visible[0] + 20.0f * f;
    ship[1] = visible[1] - 15.0f * (f + 1.0f);
    ship[2] = visible[2] - 20.0f * f;
    ship[3] = visible[3] + 25.0f * (f + 1.0f);
    // A field narrower or lower than the ship's borders (a few dozen pixels) leaves the ship its
    // middle line there, never an area whose edges have crossed: a ship held to such an area
    // would be held nowhere (a clamp between crossed bounds has no answer).
    if (ship[0] > ship[2]) ship[0] = ship[2] = 0.5f * (visible[0] + visible[2]);
    if (ship[3] > ship[1]) ship[1] = ship[3] = 0.5f * (visible[1] + visible[3]);
    game.shipAreaMargin[0] = ship[0] - 5.0f;
    game.shipAreaMargin[1] = ship[1] + 5.0f;
    game.shipAreaMargin[2] = ship[2] + 5.0f;
    game.shipAreaMargin[3] = ship[3] - 5.0f;
    for (int i = 0; i < 4; ++i) game.extendedArea[i] = visible[i] * 1.1f;
}

} // namespace

void GameController::tickContents(double time, double dt) {
    // 0. A scenery layer destroyed where it hung (a draw layer cleared) leaves the level too.
    forgetLostSceneryLayers();

    // 1. The areas, from the game camera's depth.
    measureAreas(*this);

    // 2. The counts of the last frame decide the time without enemies; enemies count again now.
    timeWithoutEnemies = primaryEnemyCount == 0 ? timeWithoutEnemies + dt : 0.0;
    primaryEnemyCount = 0;
    secondaryEnemyCount = 0;

    // 3. The running wave.
    if (currentWave && state == STATE_WAVE_RUNNING) currentWave->tick(time, dt);

    // 4. The debug zoom.
    if (gameDebugEnabled() && contextGame) {
        const bool hit = gameKeyHit(kKeyF1), released = gameKeyReleased(kKeyF1);
        if (hit) zoom = 2.0f;
        if (released) zoom = 1.0f;
        if (hit || released) {
            auto* move = new EasingCamera(0.0f, 0.0f, viewScale * zoom * static_cast<float>(playFieldWidth) * -0.5f);
            move->duration = 0.0;
            contextGame->blendingCamera()->addChild(move);
        }
    }

    // 5. The server's part.
    {
        const RoleClientScope scope;
        if (!scope.isClient) tickServerPart(dt);
    }

    // 6. and 7. The scroll direction, the state machine and the screens.
    scrollAngle.tick(time, dt);
    QovBase::tick(time, dt);

    // 8. The camera rail.
    if (level) tickRail(dt);

    // 9. Circle lists lose the nodes of circles that have gone.
    enemyCircles.pruneGone();
    playerCircles.pruneGone();

    // 10. The end of the wave.
    {
        const RoleClientScope scope;
        if (!scope.isClient && state == STATE_WAVE_RUNNING) {
            QOV_ASSERT_TEXT(currentWave != nullptr, u"currentWave!=NULL");
            bool railOK = true;
            if (level) {
                // The camera has reached the next wave's section, or the rail has none after
                // this wave's (a level with too few sections would hold its last one for ever).
                const RailNode* node = level->railNode(railNode);
                const RailNode* last = level->railNode(level->railNodeCount() - 1);
                railOK = (node && waveInPlanet < node->key) || !last || last->key <= waveInPlanet;
            }
            if (currentWave->isFinished() && (!pendingObjects || !pendingObjects->firstChild) && railOK)
                setState(STATE_WAVE_END, 0.0);
        }
    }

    // 11. The level's own update.
    if (level) level->tick(time, dt);

    // 12. The object pool touches a little more of the memory that the objects of the next
    // wave start will be made in, so that their frame does not fault on fresh pages.
    if (ObjectPool::objectsPooled()) ObjectPool::objects().prepare(ObjectPool::kFramePrepareBytes);

    // 13. While the game flies to the next planet, its level is read ahead.
    if (state == STATE_HYPERSPACE_FLIGHT || state == STATE_PLANET_FADE_OUT)
        readLevelAhead();
    else
        framesTowardsPlanet_ = 0;

    // 14. The side that shows the game makes the next planet's pictures resident before it draws
    // them.
    preparePlanetPictures();
}

// From the end of a planet's last wave through the flight to the next planet, each frame asks
// for one of the next planet's pictures (its file opened here, read and decoded on a worker
// thread; those of the story before it first, those of its later waves and of the flight that
// will leave it last) and uploads those whose decode has ended, up to a frame's share of
// pixels, so that the story's scenes and the planet's first frames find them on the card. The
// first planet this side shows (the game's start, a game joined late), and a planet set up
// before all were asked for, asks for the rest at once (the start's in that frame, the later
// waves' and the flight's in the next), so that the workers decode them side by side; their
// uploads still come a share a frame (the story before the planet's first wave gives the
// frames), and a picture drawn before its upload takes its decoded pixels at that first use.
// Only the side that draws: the pictures change nothing the sides share.
void GameController::preparePlanetPictures() {
    const NetRole* role = NetRole::running();
    if (!role || role->isServer || role->bSecondLocalClient || !ResourceResolver::installed() ||
        !render_device::device())
        return;
    Texture::uploadAhead(kPicturePixelsPerFrame);
    const bool firstPlanet = picturesPlanet_ < 0;
    if (picturesPlanet_ != planet) {
        picturesPlanet_ = planet;
        picturesAsked_ = 0;
        // Every planet's set-up shows its story first, where the game makes stories; the
        // planet's later waves and its boss come after its first waves, and the flight that
        // leaves the planet ten waves later, their pictures asked for last (one asked already is
        // passed over).
        pictureNames_ = planet_pictures::namesOf(planet, gameHooks().createStoryOverlay != nullptr);
        // The player's ship wears the paint job of his profile over its own pictures.
        const std::vector<const char16_t*> paint = planet_pictures::namesOfPlayersPaintjob();
        pictureNames_.insert(pictureNames_.end(), paint.begin(), paint.end());
        picturesOfTheStart_ = pictureNames_.size();
        restAtOnce_ = false;
        for (const std::span<const char16_t* const> later :
             {planet_pictures::namesOfLaterWaves(planet), planet_pictures::namesOfFlightFrom(planet)})
            pictureNames_.insert(pictureNames_.end(), later.begin(), later.end());
    }
    if (picturesAsked_ == SIZE_MAX) return;
    // Asked for at once, the start's pictures come in this frame and the rest in the next: the
    // frame that sets the planet up has its own work, and the rest are drawn waves later.
    const bool restNow = restAtOnce_;
    restAtOnce_ = false;
    const bool atOnce = firstPlanet || state == STATE_PLANET_SETUP || restNow;
    while (picturesAsked_ < pictureNames_.size()) {
        if (atOnce && !restNow && picturesAsked_ >= picturesOfTheStart_) {
            restAtOnce_ = true;
            return;
        }
        if (Texture* texture = ResourceManager::findInstalled<Texture>(false, pictureNames_[picturesAsked_]))
            texture->decodeAhead();
        ++picturesAsked_;
        if (!atOnce) return;
    }
    picturesAsked_ = SIZE_MAX;
    pictureNames_ = {};
}

// Each side reads its own copy of the next planet's level on a frame of its own while the game
// flies there (the server on the first, a client some frames later, a second local client
// later still), so that the planet's set-up, which every side of a game runs in the same frame,
// takes the copies ready instead of reading the file once per side in that frame. The level is
// local to each side and registers nothing, so when it is read changes nothing the sides share.
void GameController::readLevelAhead() {
    const NetRole* role = NetRole::running();
    const int32_t frameOfThisSide = !role || role->isServer ? 1 : role->bSecondLocalClient ? 16 : 8;
    if (++framesTowardsPlanet_ != frameOfThisSide) return;
    if (planetKind(planet) == 1 || !gameHooks().loadLevel || (level && levelPlanet == planet)) return;
    levelAhead_.reset(gameHooks().loadLevel(planet));
    levelAheadPlanet_ = levelAhead_ ? planet : -1;
}

// The server's decisions of the frame: the pending objects join the wave, the cheat keys, the
// loss test and the play time.
void GameController::tickServerPart(double dt) {
    tickShownLines(dt);
    // The objects held back until this frame wake up in the wave's layer.
    if (pendingObjects)
        for (ChildIterator it(pendingObjects, 0); !it.done; it.advance()) {
            auto* object = static_cast<QovBase*>(it.current);
            pendingObjects->rpcRemoveChild(object);
            waveLayerB->rpcAddChild(object);
            if (auto* gameObject = dynamic_cast<GameObject*>(object)) gameObject->rpcSetDormant(false);
        }
    MyRootObject* root = MyRootObject::running();
    applyCheatKeys(root);
    if ((state == STATE_WAVE_RUNNING || state == STATE_WAVE_END || state == STATE_PLANET_CLEARED) && root &&
        root->allPlayersOut())
        setState(STATE_GAME_OVER_START, 0.0);
    waveStats.playTime += dt;
}

// With the cheat setting on: F5 a life and F6 a missile for every player, F7
// an atom (and a gift with the debug bit), F8 the running wave's end; each counts as a cheat.
void GameController::applyCheatKeys(MyRootObject* root) {
    GameConfigurationRecord* config = gameServices().configuration();
    const int32_t type = NetRole::running() ? NetRole::running()->gameType : 0;
    if (config && config->bCheats && type >= 0 && type <= 2 && root) {
        if (gameKeyHit(kKeyF5)) {
            for (PlayerInfo* player : root->players()) player->setLives(saturatingSum(player->lives, 1));
            countUp(cheatsUsed);
        }
        if (gameKeyHit(kKeyF6)) {
            for (PlayerInfo* player : root->players()) player->setMissiles(saturatingSum(player->missiles, 1));
            countUp(cheatsUsed);
        }
        if (gameKeyHit(kKeyF7)) {
            spawnAtom(nullptr, false);
            if (gameDebugEnabled()) {
                // The weapon upgrade of every ship comes with the players' ships.
                const uint32_t r = nextSharedRandom() >> 16;
                spawnGift(static_cast<int32_t>(r % 13), false);
            }
            countUp(cheatsUsed);
        }
        if (gameKeyHit(kKeyF8)) {
            if (state == STATE_WAVE_RUNNING) setState(STATE_WAVE_END, 0.0);
            countUp(cheatsUsed);
        }
    }
}

V3 GameController::edgeEntryPoint(bool sharedRandom) {
    float area[4];
    getVisibleArea(area);
    const float grown[4] = {area[0] - 50.0f, area[1] + 50.0f, area[2] + 50.0f, area[3] - 50.0f};
    float r;
    if (sharedRandom) {
        NetRole* role = NetRole::running();
        QOV_ASSERT(role);
        r = role->random.getF(kAnglePi / 4.0f);
    } else {
        r = sharedRandomUnit() * (kAnglePi / 4.0f);
    }
    // The draw is what every side must agree on; the point itself is used only where the
    // pickup is made (the server), and a client's own visible area may differ slightly.
    lockstep::probe(u"pickup entry", this, r, 0.0f);
    const float angle = scrollAngle.value + r - kAnglePi / 8.0f;
    return rayToRectEdge(0.0f, 0.0f, 0.0f, angle, grown);
}

void GameController::spawnAtom(QovBase* target, bool sharedRandom) {
    const V3 p = edgeEntryPoint(sharedRandom);
    if (gameHooks().spawnAtom) gameHooks().spawnAtom(this, p.x, p.y, p.z, target);
}

void GameController::spawnGift(int32_t weaponType, bool sharedRandom) {
    const V3 p = edgeEntryPoint(sharedRandom);
    if (gameHooks().spawnGift) gameHooks().spawnGift(this, weaponType, p.x, p.y, p.z);
}

bool GameController::rollEnemyHalo() {
    if (cheatsUsed != 0) return false;
    if (nextHaloTime > time) return false;
    const bool first = nextHaloTime == 0.0;
    const uint32_t g = nextSharedRandom() >> 16;
    if (g % 100 != 0) return false;
    float factor = 1.0f;
    NetRole* role = NetRole::running();
    if (role && (role->gameType == NetRole::GAME_LOCAL || role->gameType == NetRole::GAME_LOCAL2) && unlockables[28])
        factor = 0.75f;
    const double u = static_cast<double>(sharedRandomUnit());
    const double interval = difficulty == 0 ? 30.0 + 60.0 * u : (difficulty == 1 ? 30.0 + 30.0 * u : 30.0 + 15.0 * u);
    nextHaloTime = time + factor * interval;
    return !first;
}
