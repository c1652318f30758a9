// Each of the thirteen main weapons fired by the ship of a solo game on the loaded stand-in data
// set, at power levels 0 and 25, drawn through the OpenGL backend (SDL's off-screen driver, or
// x11 on the private virtual display of the drawing tests) and checked at sampled pixels: the
// volley changes the picture in front of the ship, and the top level's held fire puts more light
// there, summed over its pictures, than the lowest level's. The ship is drawn among its shots,
// a beam that hits nothing reaches the screen's edge in every picture, and a corn pellet shows
// one kernel, at its tip. With QOV_VOLLEY_PICTURES naming a folder, every picture is also
// written there as a TGA file.
// Skipped only where no GL driver can start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GamePictureFixture.h"
#include "StorySkip.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "input/QovInput.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "persistence/ProfileData.h"
#include "player/PlayerObject.h"
#include "projectiles/BeamProjectile.h"
#include "projectiles/Bullet.h"
#include "projectiles/BulletCorn.h"
#include "projectiles/BulletTaper.h"
#include "services/GameServices.h"
#include "session/SoloSession.h"
#include "weapons/Weapon.h"

namespace {


constexpr uint32_t kVolleyWidth = 800;
constexpr uint32_t kVolleyHeight = 480;
// 0.8 s of fire, a picture each frame: a few volleys of the slower guns, so that the light of
// one volley drawn at random (a shotgun's spread pellets, a muzzle flare's size) does not decide.
constexpr int kFireFrames = 40;
constexpr int kCalmFrames = 60; // the previous volley leaves the screen and the gun cools

class WeaponVolleyPictureTest : public GamePictureFixture {
protected:
    WeaponVolleyPictureTest() : GamePictureFixture(kVolleyWidth, kVolleyHeight, 0.02) {}

    void startSession() {
        qov->pQovInput->setInputMode(QovInput::INPUT_MOUSE);
        // The volley over a black field, only the objects the test makes.
        startOverBlackField(0.02);
        if (HasFatalFailure()) return;
        holdFire(false);
    }

    // The game loaded and started, the ship flying.
    void startFlying() {
        loadGame();
        startSession();
        if (HasFatalFailure()) return;
        for (int i = 0; i < 500 && ship(session->server())->state != PlayerObject::STATE_FLYING; ++i) session->run(1);
        ASSERT_EQ(ship(session->server())->state, PlayerObject::STATE_FLYING);
    }

    // The ship takes the weapon at the level, fire released until the last volley has gone.
    void arm(int32_t type, int32_t level) {
        {
            RoleRunningScope running(session->server());
            ship(session->server())->setWeapon(type, level);
        }
        holdFire(false);
        session->run(kCalmFrames);
    }

    void holdFire(bool held) {
        session->setControls([held](int64_t) {
            SoloControls c;
            c.mouseHeld[0] = held;
            // The pointer rests in the middle of the screen, where the ship stays.
            c.pointerX = float(kVolleyWidth / 2);
            c.pointerY = float(kVolleyHeight / 2);
            return c;
        });
    }

    static PlayerObject* ship(NetRole* role) {
        auto* root = static_cast<MyRootObject*>(role->root);
        return dynamic_cast<PlayerObject*>(root->players().at(0)->getShip());
    }

    // The client's picture of the game; written as NAME.tga when pictures are asked for. The
    // zone rings that the waves' starts put up (the empty waves go on passing while the test
    // fires) are left out: the pictures show the volley alone.
    void draw(const std::string& name) {
        QovBase* rings = static_cast<MyRootObject*>(session->client()->root)->gameController->underEnemyLayer;
        rings->bDisabled = true;
        drawClient("QOV_VOLLEY_PICTURES", name);
        rings->bDisabled = false;
    }

    // The client's picture of one shot alone: every layer but the one that holds it is off and
    // every other shot hidden, with the kernels of the other corn pellets (a pellet draws its
    // kernel after itself, hidden or not); `withKernel` false hides the shot's own kernel too.
    // Everything shown before is shown again afterwards.
    void drawAlone(Bullet* shot, bool withKernel, const std::string& name) {
        GameController* gc = static_cast<MyRootObject*>(session->client()->root)->gameController;
        const QovBase* own = shot;
        std::vector<QovBase*> hidden;
        for (QovBase* GameController::*slot : GameController::kLayerSlots) {
            QovBase* layer = gc->*slot;
            if (!layer || layer->bDisabled) continue;
            bool holdsShot = false;
            for (const QovBase* up = own->getParent(); up && !holdsShot; up = up->getParent()) holdsShot = up == layer;
            if (holdsShot) continue;
            layer->bDisabled = true;
            hidden.push_back(layer);
        }
        std::vector<Bullet*> others;
        std::vector<BulletCorn*> kernels;
        for (const auto& [uid, object] : session->client()->objectMap) {
            auto* b = dynamic_cast<Bullet*>(object);
            if (!b) continue;
            auto* corn = dynamic_cast<BulletCorn*>(b);
            if (corn && !corn->bKernelHidden && (b != shot || !withKernel)) {
                corn->bKernelHidden = true;
                kernels.push_back(corn);
            }
            if (b != shot && !b->bHidden) {
                b->bHidden = true;
                others.push_back(b);
            }
        }
        draw(name);
        for (QovBase* layer : hidden) layer->bDisabled = false;
        for (Bullet* b : others) b->bHidden = false;
        for (BulletCorn* corn : kernels) corn->bKernelHidden = false;
    }

    static int brightness(uint32_t argb) {
        return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF);
    }
    static std::pair<int, int> pixelOf(const V3& at) {
        return {int(kVolleyWidth) / 2 + int(std::lround(at.x)), int(kVolleyHeight) / 2 - int(std::lround(at.y))};
    }
    bool lit(int x, int y) const {
        return x >= 0 && y >= 0 && x < int(kVolleyWidth) && y < int(kVolleyHeight) && brightness(picture[size_t(y) * kVolleyWidth + size_t(x)]) > 60;
    }
    // The lit pixels of the picture within `reach` pixels of (x, y).
    int litAround(int x, int y, int reach) const {
        int n = 0;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) n += lit(x + dx, y + dy) ? 1 : 0;
        return n;
    }
    // The width of the lit run across the row through (x, y); 0 where that pixel is dark.
    int litRunAcross(int x, int y) const {
        if (!lit(x, y)) return 0;
        int left = 0, right = 0;
        while (left < 100 && lit(x - left - 1, y)) ++left;
        while (right < 100 && lit(x + right + 1, y)) ++right;
        return left + right + 1;
    }

    // The pixels a volley changed above the ship's nose (the field it fires into) and below it,
    // and the light it added above the nose (the rise of R + G + B summed over those pixels).
    struct Coverage {
        int ahead = 0;
        int behind = 0;
        int64_t light = 0;
    };
    Coverage coverage(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) const {
        Coverage c;
        const PlayerObject* own = ship(session->client());
        const int row = int(kVolleyHeight) / 2 - int(std::lround(own->position.y)) - 40;
        for (size_t i = 0; i < after.size(); ++i) {
            if ((before[i] & 0xFFFFFFu) == (after[i] & 0xFFFFFFu)) continue;
            if (int(i / kVolleyWidth) < row) {
                c.ahead += 1;
                c.light += std::max(0, brightness(after[i]) - brightness(before[i]));
            } else {
                c.behind += 1;
            }
        }
        return c;
    }
};

TEST_F(WeaponVolleyPictureTest, EveryWeaponsVolleyLightsTheFieldAheadMoreAtTheTopLevel) {
    startFlying();
    if (HasFatalFailure()) return;
    session->run(kCalmFrames);
    draw("ship");
    {
        const auto [x, y] = pixelOf(ship(session->client())->position);
        EXPECT_GE(litAround(x, y, 24), 300) << "the ship's body is drawn where it flies";
    }
    // Each weapon and level: the most pixels changed ahead in one picture, and the light added
    // there summed over the pictures of the held fire.
    int covered[13][2] = {};
    int64_t light[13][2] = {};
    for (int32_t type = 0; type <= 12; ++type) {
        for (int32_t level : {0, 25}) {
            const int slot = level == 0 ? 0 : 1;
            arm(type, level);
            PlayerObject* own = ship(session->client());
            ASSERT_NE(own->currentWeapon(), nullptr) << type;
            const std::string name = "volley" + std::to_string(type) + "-" + std::to_string(level);
            draw(name + "-calm");
            const std::vector<uint32_t> calm = picture;
            // A picture every frame of the held fire: a beam or a streak may show for a few
            // frames only, and fast bolts leave the screen within a few.
            holdFire(true);
            for (int frame = 0; frame < kFireFrames; ++frame) {
                session->run(1);
                draw(name + "-" + std::to_string(frame));
                const Coverage c = coverage(calm, picture);
                covered[type][slot] = std::max(covered[type][slot], c.ahead);
                light[type][slot] += c.light;
            }
            holdFire(false);
            EXPECT_GE(covered[type][slot], 30) << name << ": the volley shows ahead of the ship";
        }
        // The top level puts more light ahead of the ship. (Not always more pixels: the
        // Riddler gathers its rays into a narrow, bright fan as it grows.)
        EXPECT_GT(light[type][1], light[type][0]) << "weapon " << type << ": level 25 outshines level 0";
    }
}

// Headings: the game turns its shots to their heading (0 along +x, pi / 2 up) and their art
// faces +x at angle 0, so each weapon's shot flying up, drawn alone, is at least as tall as
// it is wide through its centre (a streak along its path, never a bar across it). A corn
// pellet's kernel is left out: it spins at random and says nothing of the heading. Drawn
// among the rest of its volley a shot's measure would be that of the pellets and flares it
// overlaps, which the effects' random draws place: any change in the count of draws before
// (each datagram received takes one) would change what is measured.
TEST_F(WeaponVolleyPictureTest, EachWeaponsShotFacesItsHeadingUp) {
    startFlying();
    if (HasFatalFailure()) return;
    session->run(kCalmFrames);
    int checked = 0;
    for (int32_t type = 0; type <= 12; ++type) {
        SCOPED_TRACE("weapon " + std::to_string(type));
        arm(type, 0);
        const int shipRow = pixelOf(ship(session->client())->position).second;
        // The first shot of the volley well ahead of the ship, on the screen and heading up
        // (a shotgun's pellets spread at random about straight up).
        Bullet* shot = nullptr;
        holdFire(true);
        for (int frame = 0; frame < kFireFrames && !shot; ++frame) {
            session->run(1);
            for (const auto& [uid, object] : session->client()->objectMap) {
                auto* b = dynamic_cast<Bullet*>(object);
                if (!b || dynamic_cast<const BeamProjectile*>(object) ||
                    dynamic_cast<const BulletTaper*>(object) || b->bHidden || !b->pSkin) continue;
                const auto [x, y] = pixelOf(b->position);
                if (y < shipRow - 60 && y > 40 && x > 40 && x < int(kVolleyWidth) - 40 && std::fabs(b->direction - 1.5707964f) < 0.35f) {
                    shot = b;
                    break;
                }
            }
        }
        holdFire(false);
        if (!shot) continue; // a beam weapon: no single shot to look at
        drawAlone(shot, false, "heading-shot-" + std::to_string(type));
        const std::vector<uint32_t> alone = picture;
        // The same picture without the shot: what differs is the shot.
        shot->bHidden = true;
        drawAlone(shot, false, "heading-calm-" + std::to_string(type));
        shot->bHidden = false;
        const std::vector<uint32_t> calm = std::move(picture);
        picture = alone;
        const auto [cx, cy] = pixelOf(shot->position);
        const auto changed = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < int(kVolleyWidth) && y < int(kVolleyHeight) &&
                   (picture[size_t(y) * kVolleyWidth + size_t(x)] & 0xFFFFFFu) != (calm[size_t(y) * kVolleyWidth + size_t(x)] & 0xFFFFFFu);
        };
        int across = 0, along = 0;
        while (across < 60 && (changed(cx - across - 1, cy) || changed(cx + across + 1, cy))) ++across;
        while (along < 60 && (changed(cx, cy - along - 1) || changed(cx, cy + along + 1))) ++along;
        EXPECT_NEAR(shot->rotation.z, 1.5707964f, 0.35f) << "the shot flies up";
        EXPECT_GE(along + 1, across) << "the shot is drawn along its path: " << along << " up, " << across << " across";
        ++checked;
    }
    EXPECT_GE(checked, 6) << "most weapons fire single shots";
}

// The beam weapons (Lightning Fryer, Plasma Rifle, Positron Stream) with nothing to hit: while
// fire is held the beams reach the top of the screen in every picture, at the lowest and the
// top level.
TEST_F(WeaponVolleyPictureTest, BeamsThatHitNothingReachTheScreensEdgeInEveryPicture) {
    startFlying();
    if (HasFatalFailure()) return;
    for (int32_t type : {4, 5, 9}) {
        for (int32_t level : {0, 25}) {
            const std::string name = "beam" + std::to_string(type) + "-" + std::to_string(level);
            arm(type, level);
            holdFire(true);
            std::vector<int> dark;
            for (int frame = 0; frame < kFireFrames; ++frame) {
                session->run(1);
                draw(name + "-" + std::to_string(frame));
                if (frame < 3) continue; // the switch reaches the client
                const int shipX = pixelOf(ship(session->client())->position).first;
                bool reaches = false;
                for (int y = 0; y < 30 && !reaches; ++y)
                    for (int x = shipX - 80; x <= shipX + 80 && !reaches; ++x) reaches = lit(x, y);
                if (!reaches) dark.push_back(frame);
            }
            holdFire(false);
            EXPECT_TRUE(dark.empty()) << name << ": no beam at the top in " << dark.size() << " pictures, the first "
                                      << (dark.empty() ? -1 : dark.front());
        }
    }
}

// A corn pellet drawn alone, well ahead of the ship: a kernel at its tip and a thin streak
// behind it, never a second kernel along its streak.
TEST_F(WeaponVolleyPictureTest, ACornPelletShowsOneKernelAtItsTip) {
    startFlying();
    if (HasFatalFailure()) return;
    arm(12, 0);
    int looked = 0;
    holdFire(true);
    for (int frame = 0; frame < kFireFrames && looked < 3; ++frame) {
        session->run(1);
        const int shipRow = pixelOf(ship(session->client())->position).second;
        BulletCorn* pellet = nullptr;
        for (const auto& [uid, object] : session->client()->objectMap) {
            auto* b = dynamic_cast<BulletCorn*>(object);
            if (!b || b->bHidden || b->bKernelHidden || !b->pSkin) continue;
            const auto [x, y] = pixelOf(b->position);
            if (y < shipRow - 120 && y > 60 && std::fabs(b->direction - 1.5707964f) < 0.35f) {
                pellet = b;
                break;
            }
        }
        if (!pellet) continue;
        drawAlone(pellet, true, "corn-pellet-" + std::to_string(looked));
        const auto [tipX, tipY] = pixelOf(pellet->position);
        const float back = 44.0f; // past the kernel's reach, inside the streak's length
        const auto [tailX, tailY] = pixelOf(V3(pellet->position.x - back * std::cos(pellet->direction),
                                               pellet->position.y - back * std::sin(pellet->direction), 0.0f));
        const int kernel = litRunAcross(tipX, tipY);
        const int streak = litRunAcross(tailX, tailY);
        EXPECT_GE(kernel, 6) << "the kernel shows at the pellet's tip";
        EXPECT_LT(2 * streak, kernel) << "behind the kernel only the thin streak: " << streak << " pixels across there, "
                                      << kernel << " at the tip";
        ++looked;
        session->run(8); // the next look at a later volley's pellet
    }
    holdFire(false);
    EXPECT_GE(looked, 1) << "a pellet flew well ahead of the ship";
}

} // namespace
