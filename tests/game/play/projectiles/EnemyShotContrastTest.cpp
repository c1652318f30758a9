// Every enemy shot and hazard of the stand-in data set stands out from the space or ground
// behind it on every planet: its picture, tinted as the game tints it and laid over each part
// of each planet's backdrop and floor, either has a body (what is drawn inside its rim) of
// which at least half is 3:1 in contrast with what lies behind it, or an outline that is (three
// quarters of its rim, the outer three pixels of what is drawn, at 3:1). Contrast is the ratio of
// relative luminances (L1 + 0.05) / (L2 + 0.05) of the sRGB colours. Every projectile class
// the game registers is either one of the shots checked here or one of the players' own, so a
// new enemy shot cannot be left out.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "LoadedGameFixture.h"
#include "base/Text.h"
#include "bosses/jellyfish/BossJellyfishTentacle.h"
#include "enemies/Chaingun.h"
#include "object/RuntimeClass.h"
#include "projectiles/Bullet.h"
#include "projectiles/outlets/Outlet.h"
#include "image/MemoryImageFile.h"
#include "render/SkinDescription.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"

namespace {

// The colours the game's launches give the shots that it tints (the hazards' own constants
// where a header holds them).
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kAstronautBolt = 0xFF00FF00u;   // the astronaut's green bolt
constexpr uint32_t kSphereshipBolt = 0xFF80FFFFu;  // the sphere ship's bolt
constexpr uint32_t kGreatShipBolt = 0xFF40B0FFu;   // the great ship's fan of bolts
constexpr uint32_t kSaucerBoltFront = 0xFF80FF00u; // the bolt-firing saucer's bolt

// The planets' kinds of background, as a mask: space, and the four level planets.
enum Planets : uint32_t {
    kSpace = 1,
    kWater = 2,
    kCave = 4,
    kStorm = 8,
    kEarth = 16,
    // Where the level objects go: the level editor places them in any planet's level.
    kLevels = kWater | kCave | kStorm | kEarth,
    kAll = kSpace | kLevels,
};

struct Shot {
    const char* what;    // the class (or hazard) and who fires it
    const char* sprite;  // "sheet:index" as the game draws it
    uint32_t tint;
    uint32_t planets;    // where it is fired: the bosses' shots on their planets, the shots of
                         // what a level may hold (the editor's enemy kinds) and the eggs on all
};

// The enemies' projectiles by class, with each tint their launches use.
const std::vector<std::pair<const char*, std::vector<Shot>>> kEnemyShots = {
    {"BulletGrenade", {{"grenade of the special-forces chicken", "specialForcesLimbs:3", kWhite, kSpace}}},
    {"BulletRamboKnife", {{"knife of the special-forces chicken", "specialForcesLimbs:4", kWhite, kSpace}}},
    {"BulletDroppings", {{"droppings of the special-needs chicken", "bulletDroppings:0", kWhite, kSpace}}},
    {"BulletPollen", {{"pollen of the cave boss", "bulletPollen:0", kWhite, kCave}}},
    {"BulletEnergyBall", {{"energy ball of the great ship and the crab", "sun:0", kWhite, kSpace}}},
    {"BulletTorpedo", {{"torpedo of the submarine", "torpedo:1", kWhite, kLevels}}},
    // The layered bolts: a faint glow (half opaque) behind the bolt that is seen.
    {"BulletBolt1", {{"saucer's bolt", "bulletBolt1Front:0", kSaucerBoltFront, kAll}}},
    // Its sheets are not among the program's data: it draws nothing.
    {"BulletBolt2", {}},
    {"BulletBolt3", {{"astronaut's bolt", "bulletBolt3:0", kAstronautBolt, kSpace},
                     {"chaingun's bolt", "bulletBolt3:0", Chaingun::kShotColour, kAll}}},
    {"BulletBolt4", {{"great ship's bolt", "bulletBolt4:0", kGreatShipBolt, kSpace}}},
    {"BulletBolt5", {{"sphere ship's bolt", "bulletBolt5:0", kSphereshipBolt, kAll},
                     {"jellyfish boss's bolt", "bulletBolt5:0", BossJellyfishTentacle::kBoltColour, kWater}}},
    // A chick thrown by a boss in space (no wave throws one now): the chick's own picture.
    {"BulletLaunchChick", {{"launched chick", "chick:0", kWhite, kSpace}}},
    // Its sprite is not among the program's data either: it draws nothing.
    {"BulletLaunchVevezev", {}},
    {"BulletTaperBlue", {{"heavy saucer's beam", "taperBeamBlue:0", kWhite, kSpace}}},
    {"BulletTaperGold", {{"gold beam", "taperBeamGold:0", kWhite, kSpace}}},
    {"BulletTaperPink", {{"great ship's pink beam", "taperBeamPink:0", kWhite, kSpace}}},
    // Its sprite is not among the program's data: it draws nothing (see its class).
    {"BulletTaperRings", {}},
    {"BulletTaperSweepElectro", {{"emperor's star beam", "electroBeam1:2", kWhite, kSpace}}},
    {"BulletElectricityArc1", {{"electric arc", "electroBeam1:1", kWhite, kSpace}}},
    {"BulletElectricityArc5", {{"great ship's beam", "electroBeam5:0", kWhite, kSpace}}},
    {"BulletElectricityArcSweep1", {{"sweeping arc", "electroBeam1:1", kWhite, kSpace}}},
    {"BulletForceFieldElectro", {{"emperor's force field", "electroBeam1:2", kWhite, kSpace}}},
    {"BulletForceFieldGold", {{"crab's force field", "taperBeamGold:0", kWhite, kSpace}}},
    {"BulletForceFieldBlue", {{"coop boss's force field", "taperBeamBlue:0", kWhite, kLevels}}},
};

// Hazards that are not projectiles but hurt like them.
const std::vector<Shot> kHazards = {
    {"egg dropped by a chicken", "egg:0", kWhite, kAll},
};

// The players' own projectiles (and the weapons' outlets): not checked against the backdrops.
const std::set<std::string> kPlayerShots = {
    "Bullet", "BeamProjectile", "BulletBolt", "BulletBoltLayered", "BulletElectricityArc",
    "BulletElectricityArcSweep", "BulletForceField", "BulletTaper", "BulletTaperSweep", "LaunchedBullet",
    "BulletFast", "BulletIon", "BulletIon1", "BulletNeutron", "BulletNeutron1", "BulletNeutron2", "BulletGatling",
    "BulletGatling1", "BulletGatling2", "BulletHyperGun", "BulletHyperGun0", "BulletHyperGun1", "BulletMachineGun",
    "BulletMachineGun0", "BulletMachineGun1", "BulletMachineGun2", "BulletMicrogun", "BulletThickLaser",
    "BulletFork", "BulletFork1", "BulletCorn", "BulletCorn0", "BulletSwarm", "BulletSwarm0", "BulletSwarm1",
    "BulletRocket", "BulletFlamethrower", "BulletFluGlop",
};

// What lies behind the shots on each planet: the space backdrops (each starfield look), the
// level planets' backdrops (the cave's is its far wall, laid over the black it is cleared to)
// and the floors a shot flies low over.
const struct {
    const char* sprite;
    uint32_t planet;
} kBehind[] = {
    {"starfieldQuillet1:0", kSpace}, {"starfieldQuillet2:0", kSpace}, {"starfieldQuillet3:0", kSpace},
    {"starfieldQuillet4:0", kSpace}, {"starfieldRax:0", kSpace},       {"underwaterBG:0", kWater},
    {"underwaterRock:0", kWater},    {"caveWallUpper:0", kCave},       {"caveWallLower:0", kCave},
    {"storm1:0", kStorm},            {"iceWall:0", kStorm},            {"earthBG:0", kEarth},
    {"ground:0", kEarth},
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double channelLuminance(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const Rgb& c) {
    return 0.2126 * channelLuminance(c.r) + 0.7152 * channelLuminance(c.g) + 0.0722 * channelLuminance(c.b);
}
double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A sprite's pixels as the game draws them: ARGB, tinted, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

class EnemyShotContrastTest : public LoadedGameFixture {
protected:
    // The sprite's rectangle of its image, as the data set's file holds it ("sheet:index";
    // the rectangles are the file's skin description).
    Picture pictureOf(const std::string& name) {
        Picture p;
        const size_t colon = name.rfind(':');
        const std::string sheet = name.substr(0, colon);
        const int index = colon == std::string::npos ? 0 : std::atoi(name.c_str() + colon + 1);
        auto* texture = ResourceManager::findInstalled<Texture>(false, utf8ToWString(sheet));
        if (!texture) return p;
        MemoryImageFile image(0, texture->fileName);
        image.unpurge();
        const SkinDescription skins = SkinDescription::read(texture->fileName);
        if (!image.pImageData || index < 0 || size_t(index) >= skins.rects.size()) return p;
        const SkinRect& r = skins.rects[size_t(index)];
        if (r.left < 0 || r.top < 0 || r.left + r.width > image.width || r.top + r.height > image.height) return p;
        p.width = r.width, p.height = r.height;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x)
                p.argb.push_back(image.pImageData[size_t(y) * size_t(image.width) + size_t(x)].argb);
        return p;
    }

    // The mean colours of a backdrop's parts (a grid of 4 x 4), as what a shot may fly over.
    std::vector<Rgb> partsOf(const std::string& name) {
        const Picture p = pictureOf(name);
        std::vector<Rgb> parts;
        if (p.width < 4 || p.height < 4) return parts;
        for (int gy = 0; gy < 4; ++gy)
            for (int gx = 0; gx < 4; ++gx) {
                Rgb sum;
                double weight = 0;
                for (int y = gy * p.height / 4; y < (gy + 1) * p.height / 4; ++y)
                    for (int x = gx * p.width / 4; x < (gx + 1) * p.width / 4; ++x) {
                        const uint32_t c = p.argb[size_t(y) * size_t(p.width) + size_t(x)];
                        const double a = double(c >> 24) / 255.0;
                        // Over the black the screen is cleared to.
                        sum.r += a * double((c >> 16) & 255) / 255.0, sum.g += a * double((c >> 8) & 255) / 255.0,
                            sum.b += a * double(c & 255) / 255.0;
                        weight += 1;
                    }
                parts.push_back({sum.r / weight, sum.g / weight, sum.b / weight});
            }
        return parts;
    }

    // Why the shot does not stand out from `behind` (empty when it does).
    static std::string standsOut(const Picture& shot, uint32_t tint, const Rgb& behind) {
        const int w = shot.width, h = shot.height;
        // Beyond the picture's left and right sides it goes on as at them (a beam's strip repeats
        // along its length, across the picture's width); above and below it there is nothing
        // (a sprite's picture ends in transparent space anyway).
        const auto alphaAt = [&](int x, int y) {
            x = std::clamp(x, 0, w - 1);
            if (y < 0 || y >= h) return 0.0;
            return double(shot.argb[size_t(y) * size_t(w) + size_t(x)] >> 24) / 255.0 * double(tint >> 24) / 255.0;
        };
        const auto shownAt = [&](int x, int y) {
            const uint32_t c = shot.argb[size_t(y) * size_t(w) + size_t(x)];
            const double a = alphaAt(x, y);
            const auto channel = [&](int s, double under) {
                return a * double((c >> s) & 255) / 255.0 * double((tint >> s) & 255) / 255.0 + (1 - a) * under;
            };
            return Rgb{channel(16, behind.r), channel(8, behind.g), channel(0, behind.b)};
        };
        // The rim: what is drawn within three pixels of where the picture ends; the body: the rest
        // of what is drawn (all of it for a picture too thin to have more than a rim).
        int covered = 0, body = 0, bodySeen = 0, rim = 0, rimSeen = 0, allSeen = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (alphaAt(x, y) < 0.5) continue;
                const bool seen = contrast(shownAt(x, y), behind) >= 3.0;
                ++covered, allSeen += seen;
                bool edge = false;
                for (int d = 1; d <= 3 && !edge; ++d)
                    edge = alphaAt(x - d, y) < 0.5 || alphaAt(x + d, y) < 0.5 || alphaAt(x, y - d) < 0.5 ||
                           alphaAt(x, y + d) < 0.5;
                if (edge) ++rim, rimSeen += seen;
                else ++body, bodySeen += seen;
            }
        if (covered == 0) return "nothing of it is drawn";
        if (body == 0) body = covered, bodySeen = allSeen;
        // The body stands out where at least half of it does; an outline where three quarters
        // of the rim do.
        if (bodySeen * 2 >= body) return {};
        if (rim > 0 && rimSeen * 4 >= rim * 3) return {};
        std::ostringstream why;
        why << "3:1 on " << 100 * bodySeen / body << "% of the body, " << (rim ? 100 * rimSeen / rim : 0) << "% of the rim";
        return why.str();
    }

    void expectStandsOut(const Shot& shot) {
        const Picture p = pictureOf(shot.sprite);
        ASSERT_GT(p.width, 0) << shot.sprite << " is loaded";
        for (const auto& [behind, planet] : kBehind) {
            if (!(shot.planets & planet)) continue;
            const std::vector<Rgb> parts = partsOf(behind);
            ASSERT_FALSE(parts.empty()) << behind << " is loaded";
            std::string worst;
            int failed = 0;
            for (const Rgb& part : parts)
                if (std::string why = standsOut(p, shot.tint, part); !why.empty()) ++failed, worst = why;
            EXPECT_EQ(failed, 0) << shot.what << " (" << shot.sprite << ") does not stand out from " << failed
                                 << " of 16 parts of " << behind << ": " << worst;
        }
        // Space is black between its stars.
        if (shot.planets & kSpace) {
            EXPECT_EQ(standsOut(p, shot.tint, Rgb{}), "") << shot.what << " (" << shot.sprite << ") on black";
        }
    }
};

TEST_F(EnemyShotContrastTest, EveryProjectileClassIsAnEnemyShotCheckedHereOrAPlayersShot) {
    const RuntimeClass* bullet = &Bullet::classRecord;
    std::set<std::string> enemy;
    for (const auto& [name, shots] : kEnemyShots) enemy.insert(name);
    for (const RuntimeClass* c = RuntimeClassManager::getInstance()->pFirstClass; c; c = c->pNext) {
        if (!c->isDerivedFrom(bullet) || c->isDerivedFrom(&Outlet::classRecord) || !c->cppShape.type) continue;
        // The registered names are hashed: the C++ class's name.
        int status = 0;
        char* plain = abi::__cxa_demangle(c->cppShape.type->name(), nullptr, nullptr, &status);
        const std::string name = status == 0 && plain ? plain : c->cppShape.type->name();
        std::free(plain);
        EXPECT_TRUE(enemy.count(name) || kPlayerShots.count(name))
            << name << " is neither an enemy shot checked for contrast nor a player's shot";
    }
}

TEST_F(EnemyShotContrastTest, EveryEnemyShotAndHazardStandsOutFromEachPlanetsBackdropAndFloor) {
    loadGame();
    if (HasFatalFailure()) return;
    for (const auto& [name, shots] : kEnemyShots)
        for (const Shot& shot : shots) {
            SCOPED_TRACE(name);
            expectStandsOut(shot);
        }
    for (const Shot& hazard : kHazards) expectStandsOut(hazard);
}

} // namespace
