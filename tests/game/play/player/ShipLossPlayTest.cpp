// The first wave played by a vulnerable ship (no invincibility switch), flown like a player
// flies it: left and right under the birds, fire held in bursts. Each life lost is recorded
// with the class and the place of what hit the ship, and the client must have shown that
// object there in the frame of the loss (or the frame before, when the hit also removed it);
// the client shows the ship's explosion, and the ship comes back after its respawn delay with
// its ring, safe while the ring shows.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "ShipFixture.h"
#include "fx/particles/BurstEmitter.h"
#include "persistence/GameConfigurationRecord.h"
#include "player/SpaceshipModel.h"

namespace {

using GC = GameController;

// What the client showed of one object in one frame.
struct ShownObject {
    V3 position;
    float radius = 0.0f;
    bool bShown = false;
};
using ShownFrame = std::map<int32_t, ShownObject>;

// A life lost: the frame, the class and place of what hit the ship, where the ship was.
struct LifeLost {
    int64_t frame = 0;
    std::string hitBy;
    int32_t uid = -1;
    V3 hitAt;
    V3 shipAt;
};

class VulnerableShipPlayTest : public ShipFixture {
protected:
    // Every game object of the client that draws itself: shown when not hidden, not deleted,
    // not transparent and on the visible area (with its largest circle's reach).
    ShownFrame shownByClient() {
        ShownFrame shown;
        const GameController* game = clientGame();
        if (!game) return shown;
        const float* area = game->visibleArea;
        for (const auto& [uid, object] : client->objectMap) {
            auto* g = dynamic_cast<GameObject*>(object);
            if (!g) continue;
            ShownObject s;
            s.position = g->position;
            for (BasicLink* c = g->collisionCircles.firstChild; c; c = c->next)
                s.radius = std::max(s.radius, static_cast<CollisionCircle*>(c)->radius);
            const bool onArea = g->position.x >= area[0] - s.radius && g->position.x <= area[2] + s.radius &&
                                g->position.y <= area[1] + s.radius && g->position.y >= area[3] - s.radius;
            s.bShown = !g->bHidden && !g->bDeleted && (g->color >> 24) != 0 && onArea;
            shown[uid] = s;
        }
        return shown;
    }
    static bool burstIn(QovBase* layer) {
        for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
            if (dynamic_cast<BurstEmitter*>(c)) return true;
        return false;
    }
};

TEST_F(VulnerableShipPlayTest, EveryLifeLostInTheFirstWaveHasAVisibleCause) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    const auto key = [this](int action) { return uint8_t(config->keyBindings[action][0]); };
    const uint8_t left = key(GameConfigurationRecord::CONTROLSLEFT);
    const uint8_t right = key(GameConfigurationRecord::CONTROLSRIGHT);
    const uint8_t fire = key(GameConfigurationRecord::CONTROLSFIRE);
    // Sweeps of 1.5 s each way, fire held for 1 s of every 1.6 s.
    session->setControls([=](int64_t frame) {
        SoloControls c;
        c.keysHeld.push_back((frame / 30) % 2 == 0 ? left : right);
        if (frame % 32 < 20) c.keysHeld.push_back(fire);
        return c;
    });

    std::vector<LifeLost> losses;
    ShownFrame before = shownByClient();
    const int kMostFrames = 90 * 20; // 90 s of the wave
    for (int i = 0; i < kMostFrames && losses.size() < 3 && serverGame()->state == GC::STATE_WAVE_RUNNING; ++i) {
        PlayerObject* ship = shipOf(*server);
        const int32_t stateBefore = ship->state;
        frame();
        ship = shipOf(*server);
        const ShownFrame now = shownByClient();
        if (stateBefore == PlayerObject::STATE_FLYING && ship->state == PlayerObject::STATE_DESTROYED) {
            LifeLost loss;
            loss.frame = session->frames();
            loss.hitBy = ship->lostToClass ? testUtf8(ship->lostToClass->name) : "terrain";
            loss.uid = ship->lostToUid;
            loss.hitAt = ship->lostToPosition;
            loss.shipAt = ship->lostAt;
            SCOPED_TRACE("life lost in frame " + std::to_string(loss.frame) + " to " + loss.hitBy + " " +
                         std::to_string(loss.uid));
            ASSERT_NE(loss.uid, -1) << "planet 0 has no terrain: something hit the ship";
            // The client showed it where it hit, in this frame or (removed by the hit) the one before.
            bool shown = false;
            for (const ShownFrame* seen : {&now, static_cast<const ShownFrame*>(&before)}) {
                const auto it = seen->find(loss.uid);
                if (it == seen->end() || !it->second.bShown) continue;
                const float dx = it->second.position.x - loss.hitAt.x, dy = it->second.position.y - loss.hitAt.y;
                shown = shown || std::sqrt(dx * dx + dy * dy) <= 40.0f;
            }
            EXPECT_TRUE(shown) << "at (" << loss.hitAt.x << ", " << loss.hitAt.y << ")";
            // Near the ship: the hit came from what touched it.
            const float dx = loss.hitAt.x - loss.shipAt.x, dy = loss.hitAt.y - loss.shipAt.y;
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), PlayerObject::kCircleRadius + 80.0f);
            losses.push_back(loss);
            // The client shows the ship's explosion and hides its body.
            frame();
            EXPECT_TRUE(burstIn(clientGame()->impactLayer)) << "the ship's explosion";
            if (const SpaceshipModel* body = shipOf(*client)->model) {
                EXPECT_TRUE(body->bHidden);
            }
            // Back after the respawn delay, with its ring, and safe while the ring shows.
            const int respawnFrames = int(PlayerObject::kRespawnDelay / kFrame) + 2;
            frames(respawnFrames);
            if (playerOf(*server)->bOutOfLives) break;
            EXPECT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
            EXPECT_GT(shipOf(*client)->ringTime, 0.0) << "the ring shows";
            const int ringFrames = int(PlayerObject::kRespawnRingTime / kFrame) - 4;
            for (int j = 0; j < ringFrames; ++j) {
                frame();
                ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING) << "hit while the ring shows";
            }
            i += respawnFrames + ringFrames + 1;
        }
        before = now;
    }
    for (const LifeLost& loss : losses)
        std::cout << "life lost in frame " << loss.frame << " to " << loss.hitBy << " (" << loss.uid << ") at ("
                  << loss.hitAt.x << ", " << loss.hitAt.y << "), the ship at (" << loss.shipAt.x << ", "
                  << loss.shipAt.y << ")\n";
    EXPECT_FALSE(losses.empty()) << "a ship that stays in the birds' way loses a life in the first wave";
    EXPECT_EQ(int(losses.size()), int(serverGame()->waveStats.livesLost));
}

} // namespace
