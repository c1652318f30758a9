// The player's four satellites docked beside the ship of a solo game on the loaded stand-in data
// set, drawn through the OpenGL backend (SDL's off-screen driver, or x11 on the private virtual
// display of the drawing tests): each faces the way it fires, up the screen in a planet's
// scroll, as the ship does. Its forward part (the muzzles, the nozzle's flame, the mouth, the
// rockets' warheads, all a hot orange-red) lies ahead of its centre. With
// QOV_SATELLITE_PICTURES naming a folder, the pictures are also written there as TGA files,
// with one more of the empty rear docks, one shown and one lit, and one of each picture of the
// pods' animations.
// Skipped only where no GL driver can start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "GamePictureFixture.h"
#include "StorySkip.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "fx/GameResources.h"
#include "input/QovInput.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "persistence/ProfileData.h"
#include "player/Dock.h"
#include "player/PlayerObject.h"
#include "player/Satellite.h"
#include "player/SatelliteFlamethrower.h"
#include "player/SatelliteFlugun.h"
#include "player/SatelliteMicrogun.h"
#include "player/SatelliteRocket.h"
#include "render/Texture.h"
#include "services/GameServices.h"
#include "session/SoloSession.h"

namespace {

constexpr uint32_t kSatellitePictureWidth = 800;
constexpr uint32_t kSatellitePictureHeight = 480;

class SatelliteLooksPictureTest : public GamePictureFixture {
protected:
    SatelliteLooksPictureTest() : GamePictureFixture(kSatellitePictureWidth, kSatellitePictureHeight, 0.02) {}

    // The ship flying over a black field: no story, no wave contents, no HUD.
    void startFlying() {
        loadGame();
        qov->pQovInput->setInputMode(QovInput::INPUT_MOUSE);
        startOverBlackField(0.02);
        if (HasFatalFailure()) return;
        session->setControls([](int64_t) {
            SoloControls c;
            c.pointerX = float(kSatellitePictureWidth / 2);
            c.pointerY = float(kSatellitePictureHeight / 2);
            return c;
        });
        for (int i = 0; i < 500 && ship(session->server())->state != PlayerObject::STATE_FLYING; ++i) session->run(1);
        ASSERT_EQ(ship(session->server())->state, PlayerObject::STATE_FLYING);
    }

    static PlayerObject* ship(NetRole* role) {
        auto* root = static_cast<MyRootObject*>(role->root);
        return dynamic_cast<PlayerObject*>(root->players().at(0)->getShip());
    }
    static Dock* dockOf(NetRole* role, int index) {
        int i = 0;
        for (BasicLink* d = ship(role)->docks.firstChild; d; d = d->next, ++i)
            if (i == index) return static_cast<Dock*>(d);
        return nullptr;
    }

    // The hot orange-red of the satellites' forward parts, and nothing else near them.
    static bool hot(uint32_t argb) {
        const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
        return r >= 170 && g >= 30 && g <= 150 && b <= 110 && r - g >= 90;
    }
};

TEST_F(SatelliteLooksPictureTest, EachDockedSatelliteFacesTheWayItFires) {
    startFlying();
    if (HasFatalFailure()) return;
    // One satellite of each kind on the ship's four wing docks (the outer two opened here).
    constexpr int kDocks[Satellite::kTypes] = {0, 2, 1, 3};
    {
        RoleRunningScope running(session->server());
        for (int32_t type = 0; type < Satellite::kTypes; ++type) {
            Dock* dock = dockOf(session->server(), kDocks[type]);
            ASSERT_NE(dock, nullptr);
            dock->setDisabled(false);
            const V3 at = ship(session->server())->dockPosition(kDocks[type]);
            Satellite* s = Satellite::spawn(type, at.x, at.y);
            ASSERT_NE(s, nullptr);
            dock->setSatellite(s);
        }
    }
    session->run(60);
    drawClient("QOV_SATELLITE_PICTURES", "satellites");
    if (HasFatalFailure()) return;

    const GameController* game = static_cast<MyRootObject*>(session->client()->root)->gameController;
    const char* names[Satellite::kTypes] = {"microgun", "flamethrower", "flugun", "rocket"};
    for (int32_t type = 0; type < Satellite::kTypes; ++type) {
        SCOPED_TRACE(names[type]);
        const Satellite* s = dockOf(session->client(), kDocks[type])->getSatellite();
        ASSERT_NE(s, nullptr) << "docked on the client";
        EXPECT_NEAR(s->rotation.z, 1.5707964f, 1e-3f) << "turned to fire up the screen";
        // The hot pixels within 30 units of its centre along the screen and 18 across (the
        // neighbouring docks stand 40 units apart across the screen).
        const PicturePoint centre = pictureOf(game->visibleArea, s->position.x, s->position.y);
        const int along = int(30.0f * centre.perUnit), across = int(18.0f * centre.perUnit);
        int count = 0;
        double sumX = 0.0, sumY = 0.0;
        for (int y = centre.y - along; y <= centre.y + along; ++y)
            for (int x = centre.x - across; x <= centre.x + across; ++x) {
                if (x < 0 || y < 0 || x >= int(kSatellitePictureWidth) || y >= int(kSatellitePictureHeight)) continue;
                if (!hot(picture[size_t(y) * kSatellitePictureWidth + size_t(x)])) continue;
                count += 1, sumX += x - centre.x, sumY += y - centre.y;
            }
        EXPECT_GE(count, 3) << "its forward part is drawn ahead of it, not off to a side";
        if (count < 3) continue;
        const double ahead = -sumY / count / centre.perUnit, aside = std::fabs(sumX / count / centre.perUnit);
        EXPECT_GE(ahead, 6.0) << "the forward part lies up the screen from the centre (units)";
        EXPECT_LT(aside, ahead) << "more ahead than aside (units)";
    }
    // For the eye only: the two rear docks, empty, shown and lit as while a free satellite is
    // about.
    if (std::getenv("QOV_SATELLITE_PICTURES")) {
        dockOf(session->client(), 4)->setLook(Dock::LOOK_SHOWN);
        dockOf(session->client(), 5)->setLook(Dock::LOOK_HIGHLIGHTED);
        drawClient("QOV_SATELLITE_PICTURES", "satellites-docks");
        // And each picture of the pods' animations in turn.
        const char16_t* sheets[3] = {u"satelliteMicrogun", u"satelliteFlamethrower", u"satelliteFlugun"};
        for (size_t frame = 0; frame < 4; ++frame) {
            for (int32_t type = 0; type < 3; ++type) {
                const Texture* sheet = findGameResource<Texture>(sheets[type]);
                ASSERT_NE(sheet, nullptr);
                Satellite* s = dockOf(session->client(), kDocks[type])->getSatellite();
                s->setSkin(sheet->skins[frame % sheet->skins.size()].get());
            }
            drawClient("QOV_SATELLITE_PICTURES", "satellites-frame" + std::to_string(frame));
        }
    }
}

} // namespace
