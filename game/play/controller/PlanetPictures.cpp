// The table of the pictures each planet draws: its start's, its later waves' and the flight's
// that leaves it.
#include "controller/PlanetPictures.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "persistence/SpaceshipCustomizationData.h"
#include "services/GameServices.h"

namespace {

// Shown on every planet within its first seconds, the largest first.
constexpr const char16_t* kEveryPlanet[] = {
    u"fontLargeTex1",
    u"fontLargeTex2",
    u"fontMediumTex1",
    u"fontSmallTex1",
    u"fontTinyTex1",
    u"hud",
    u"hudHeat",
    u"hud-touchscreen",
    u"spaceshipClassicPlain",
    u"spaceshipClassicCockpit",
    u"spaceshipClassicSpecular",
    u"exhaustSpaceship",
    u"particleExhaust",
    u"spark",
    u"flareBig",
    u"circleBlur",
    u"atom",
    u"coin",
    u"explosion",
    u"glint",
    u"smoke",
    u"giftbox",
    u"giftbow",
};

// The paint jobs' layers, as a paint record numbers them: fuselage 1 to 4, pods 1 to 3, wing 1
// to 4.
constexpr const char16_t* kPaintjobFuselage[] = {
    u"spaceshipClassicPaintjobFuselageA", u"spaceshipClassicPaintjobFuselageB", u"spaceshipClassicPaintjobFuselageC",
    u"spaceshipClassicPaintjobFuselageD"};
constexpr const char16_t* kPaintjobPods[] = {u"spaceshipClassicPaintjobPodsA", u"spaceshipClassicPaintjobPodsB",
                                             u"spaceshipClassicPaintjobPodsC"};
constexpr const char16_t* kPaintjobWing[] = {u"spaceshipClassicPaintjobWingA", u"spaceshipClassicPaintjobWingB",
                                             u"spaceshipClassicPaintjobWingC", u"spaceshipClassicPaintjobWingD"};

// By the planet's scenery kind (GameController::planetKind, 1 to 5): the background first.
constexpr const char16_t* kSpace[] = {u"starfieldRax"};
constexpr const char16_t* kUnderwater[] = {u"underwaterBG",  u"underwaterRock", u"underwaterRockTrims", u"seaweed",
                                           u"waterCaustics", u"airBubble",      u"warningStrip"};
constexpr const char16_t* kCave[] = {u"caveWallLower", u"caveWallUpper", u"caveTrims"};
constexpr const char16_t* kStorm[] = {u"storm1", u"storm2", u"stormFG", u"iceWall", u"iceTrims", u"iceRocks"};
constexpr const char16_t* kEarth[] = {u"earthBG", u"grass", u"ground", u"warningStrip"};

// Indexed by the scenery kind less one.
constexpr std::span<const char16_t* const> kByKind[] = {kSpace, kUnderwater, kCave, kStorm, kEarth};

// The stories before the planets, in the order their scenes show them: the route map that opens
// the arrivals, the scenes' backdrops and puppets, then the mission overview's page.
constexpr const char16_t* kOverview[] = {u"gui-game-panel", u"percentageBar", u"medals"};
constexpr const char16_t* kRouteMap[] = {u"galaxy", u"ladder", u"mapMarker", u"fontSmallOutlineTex1"};
constexpr const char16_t* kIntro[] = {u"galaxy", u"godcorona2",         u"sun",
                                      u"earth",  u"henterpriseCloseUp", u"henterpriseCutscene"};
constexpr const char16_t* kJourney[] = {u"godcorona2", u"sun", u"henterpriseCutscene"};
constexpr const char16_t* kNearTheSun[] = {u"godcorona2", u"sun"};
constexpr const char16_t* kLeavingAPlanet[] = {u"godcorona2", u"sun", u"planets"};
constexpr const char16_t* kArrivalInSpace[] = {u"starfieldRax", u"godcorona2", u"sun"};
constexpr const char16_t* kStormArrival[] = {u"starfieldRax"};
constexpr const char16_t* kStormDone[] = {u"planets"};
constexpr const char16_t* kEarthArrival[] = {u"starfieldRax", u"godcorona2", u"sun", u"henterpriseCutscene"};
constexpr const char16_t* kTheFan[] = {u"godcorona2", u"sun", u"henterpriseCutscene", u"planets", u"fan"};

struct Story {
    bool routeMap;
    std::span<const char16_t* const> scenes;
};
// Indexed by the planet.
constexpr Story kStories[] = {
    {false, kIntro},          {false, kJourney},       {true, kNearTheSun},      {true, kArrivalInSpace},
    {false, kLeavingAPlanet}, {true, kArrivalInSpace}, {false, kLeavingAPlanet}, {true, kStormArrival},
    {false, kStormDone},      {true, kNearTheSun},     {true, kEarthArrival},    {false, kTheFan},
};

// The first waves of each planet (indexed by the planet): their enemies and hazards in the
// order they enter, then the pieces their kills throw about.
constexpr const char16_t* kWaves0[] = {u"chick", u"chickEyes", u"vevezevWings", u"vevezevBodyZigzag", u"vevezevFace"};
constexpr const char16_t* kWaves1[] = {
    u"barrier5",  u"barrier5damageLeds", u"vevezevWings", u"vevezevBodyZigzag", u"vevezevFace", u"chick",
    u"chickEyes", u"ufoSaucer",          u"debrisGlass",  u"debrisGlass2",      u"food"};
constexpr const char16_t* kWaves2[] = {u"eggShell",       u"vevezevWings", u"vevezevBodyZigzag", u"vevezevFace",
                                       u"debrisEggshell", u"chick",        u"chickEyes"};
constexpr const char16_t* kWaves3[] = {u"vevezevWings",          u"vevezevBodyZigzag", u"vevezevFace",
                                       u"vevezevFaceDiveHelmet", u"chickScuba",        u"chickEyes"};
constexpr const char16_t* kWaves4[] = {u"vevezevWings", u"vevezevBodyPilot", u"vevezevFacePilotHelmet"};
constexpr const char16_t* kWaves5[] = {u"cavePlant", u"vevezevWings", u"vevezevBodyZigzag", u"vevezevFace", u"crystal"};
constexpr const char16_t* kWaves6[] = {u"barrier5",         u"barrier5damageLeds",     u"chick",         u"chickEyes",
                                       u"vevezevWings",     u"vevezevBodyZigzag",      u"vevezevFace",   u"eggShell",
                                       u"vevezevBodyPilot", u"vevezevFacePilotHelmet", u"debrisEggshell"};
constexpr const char16_t* kWaves7[] = {u"vevezevWings", u"vevezevBodyZigzag", u"vevezevFace",
                                       u"warningBeam",  u"electroBeam1",      u"flareSmall"};
constexpr const char16_t* kWaves8[] = {
    u"barrierSphere",     u"sparkB",           u"debrisPanel",     u"debrisScrew",      u"debrisNut",
    u"vevezevWings",      u"vevezevBodyMetal", u"vevezevFaceElmo", u"vevezevBodyPilot", u"vevezevFacePilotHelmet",
    u"vevezevBodyZigzag", u"vevezevFace",      u"chick",           u"chickEyes"};
constexpr const char16_t* kWaves9[] = {
    u"barrier5", u"barrier5damageLeds", u"vevezevWings", u"vevezevBodyZigzag", u"vevezevFace", u"chick", u"chickEyes"};
constexpr const char16_t* kWaves10[] = {u"gui-game-speechBubble", u"chick",      u"chickEyes", u"vevezevWings",
                                        u"vevezevBodyZigzag",     u"vevezevFace"};
constexpr const char16_t* kWaves11[] = {u"chick",       u"chickEyes",   u"astronaut5", u"debrisGlass", u"debrisGlass2",
                                        u"debrisPanel", u"debrisScrew", u"debrisNut",  u"feather",     u"food"};
constexpr std::span<const char16_t* const> kFirstWaves[] = {kWaves0, kWaves1, kWaves2, kWaves3, kWaves4,  kWaves5,
                                                            kWaves6, kWaves7, kWaves8, kWaves9, kWaves10, kWaves11};
// The rest of each planet's waves (indexed by the planet), in the order the waves bring them:
// the enemies, hazards and their pieces that its first waves do not show, the safe that flies by
// and its stone debris, then the boss wave's boss, its attacks and its health bar.
constexpr const char16_t* kLater0[] = {
    u"barrier5",     u"barrier5damageLeds",   u"debrisStone",         u"safebox",
    u"portal",       u"bossHenterpriseFront", u"bossHenterpriseBack", u"henterpriseCutscene",
    u"electroBeam5", u"energyPull5",          u"taperBeamPink",       u"warningBeam",
    u"egg",          u"percentageBar"};
constexpr const char16_t* kLater1[] = {
    u"spawner",           u"debrisEggshell",     u"debrisStone",  u"safebox", u"electroBeam1",
    u"fenceEndpoint",     u"warningBeam",        u"corn",         u"popcorn", u"specialForcesBody",
    u"specialForcesHead", u"specialForcesLimbs", u"percentageBar"};
constexpr const char16_t* kLater2[] = {
    u"barrier5",         u"barrier5damageLeds", u"bulletBolt3",     u"chaingunBase", u"ufoSaucer", u"ufoPilot",
    u"debrisGlass",      u"debrisGlass2",       u"spawner",         u"debrisStone",  u"safebox",   u"specialNeedsBody",
    u"specialNeedsHead", u"specialNeedsLimbs",  u"bulletDroppings", u"percentageBar"};
constexpr const char16_t* kLater3[] = {u"jellyfish",     u"gui-game-speechBubble", u"submarine",   u"tentacle",
                                       u"bossJellyfish", u"bossJellyfishTentacle", u"bulletBolt5", u"percentageBar"};
constexpr const char16_t* kLater4[] = {u"astronaut5",
                                       u"debrisGlass",
                                       u"debrisGlass2",
                                       u"chick",
                                       u"chickEyes",
                                       u"vevezevBodyZigzag",
                                       u"vevezevFace",
                                       u"barrier5",
                                       u"barrier5damageLeds",
                                       u"ufoSaucer",
                                       u"ufoPilot",
                                       u"debrisStone",
                                       u"safebox",
                                       u"eggShell",
                                       u"debrisEggshell",
                                       u"bulletBolt3",
                                       u"chaingunBase",
                                       u"corn",
                                       u"popcorn",
                                       u"spawner",
                                       u"henperorBody",
                                       u"henperorLimbs",
                                       u"electroBeam1",
                                       u"energyPull5",
                                       u"warningBeam",
                                       u"gui-game-speechBubble",
                                       u"percentageBar"};
constexpr const char16_t* kLater5[] = {u"bossCave", u"bulletPollen", u"warningBeam", u"percentageBar"};
constexpr const char16_t* kLater6[] = {u"ufoSaucer",
                                       u"ufoPilot",
                                       u"debrisGlass",
                                       u"debrisGlass2",
                                       u"bulletBolt3",
                                       u"chaingunBase",
                                       u"debrisStone",
                                       u"safebox",
                                       u"spawner",
                                       u"bubble",
                                       u"bossHenterpriseFront",
                                       u"bossHenterpriseBack",
                                       u"henterpriseCutscene",
                                       u"bulletBolt4",
                                       u"electroBeam5",
                                       u"energyPull5",
                                       u"percentageBar"};
constexpr const char16_t* kLater7[] = {u"bossIceCube", u"percentageBar"};
constexpr const char16_t* kLater8[] = {
    u"sphereship5",        u"ufoSaucer",        u"ufoPilot",         u"debrisGlass",       u"debrisGlass2",
    u"bulletBolt1Back",    u"bulletBolt1Front", u"fenceEndpoint",    u"warningBeam",       u"barrier5",
    u"barrier5damageLeds", u"debrisStone",      u"safebox",          u"specialForcesBody", u"specialForcesHead",
    u"specialForcesLimbs", u"specialNeedsBody", u"specialNeedsHead", u"specialNeedsLimbs", u"bulletDroppings",
    u"percentageBar"};
constexpr const char16_t* kLater9[] = {u"vevezevBodyMetal",
                                       u"vevezevFaceElmo",
                                       u"vevezevBodyPilot",
                                       u"vevezevFacePilotHelmet",
                                       u"debrisStone",
                                       u"safebox",
                                       u"ufoSaucer",
                                       u"ufoPilot",
                                       u"debrisGlass",
                                       u"debrisGlass2",
                                       u"portal",
                                       u"bossCrab5Body",
                                       u"bossCrab5Tentacle",
                                       u"bossCrab5Attachments",
                                       u"particleVent",
                                       u"taperBeamGold",
                                       u"energyBallLaunch",
                                       u"sun",
                                       u"godcorona2",
                                       u"percentageBar"};
constexpr const char16_t* kLater10[] = {u"vevezevBodyMetal", u"vevezevFaceElmo",
                                        u"vevezevBodyPilot", u"vevezevFacePilotHelmet",
                                        u"ufoSaucer",        u"ufoPilot",
                                        u"debrisGlass",      u"debrisGlass2",
                                        u"astronaut5",       u"debrisStone",
                                        u"safebox",          u"eggShell",
                                        u"debrisEggshell",   u"sphereship5",
                                        u"barrierSphere",    u"chaingunBase",
                                        u"bossCoop",         u"corn",
                                        u"popcorn",          u"taperBeamBlue",
                                        u"percentageBar"};
// The last planet shows most of the game's enemies again, and its boss's death the farewell's
// satellites, corona and flares (no flight leaves it to ask for them).
constexpr const char16_t* kLater11[] = {u"bulletBolt3",
                                        u"vevezevWings",
                                        u"vevezevBodyZigzag",
                                        u"vevezevFace",
                                        u"football",
                                        u"ufoSaucer",
                                        u"ufoPilot",
                                        u"eggShell",
                                        u"debrisEggshell",
                                        u"taperBeamBlue",
                                        u"warningBeam",
                                        u"barrier5",
                                        u"barrier5damageLeds",
                                        u"vevezevBodyMetal",
                                        u"vevezevFaceElmo",
                                        u"vevezevBodyPilot",
                                        u"vevezevFacePilotHelmet",
                                        u"debrisStone",
                                        u"safebox",
                                        u"godcorona1",
                                        u"satelliteMicrogun",
                                        u"satelliteMicrogunAmmo",
                                        u"satelliteRocket",
                                        u"satelliteFlamethrower",
                                        u"satelliteFlamethrowerAmmo",
                                        u"satelliteFlugun",
                                        u"satelliteFlugunAmmo",
                                        u"dock",
                                        u"warningStrip",
                                        u"chaingunBase",
                                        u"electroBeam1",
                                        u"fenceEndpoint",
                                        u"bossHenterpriseFront",
                                        u"bossHenterpriseBack",
                                        u"henterpriseCutscene",
                                        u"electroBeam5",
                                        u"energyPull5",
                                        u"taperBeamPink",
                                        u"bulletBolt4",
                                        u"egg",
                                        u"eggBreak",
                                        u"flareSmall",
                                        u"ringC",
                                        u"godcorona2",
                                        u"sun",
                                        u"percentageBar"};
constexpr std::span<const char16_t* const> kLaterWaves[] = {kLater0, kLater1, kLater2, kLater3, kLater4,  kLater5,
                                                            kLater6, kLater7, kLater8, kLater9, kLater10, kLater11};
// The flight that leaves a planet once its last wave has ended: the rings, sparks and pieces of
// the boss's death and the food and feathers it throws about, the satellite it may leave (each
// kind's body and ammunition sheet) and the dock that shows it, the planet's farewell (the sun's
// corona, the artifacts, the flares), the hyperspace stars and the warning strips of a descent.
constexpr const char16_t* kEveryFlight[] = {u"ringC",
                                            u"ringD",
                                            u"sparkB",
                                            u"debrisPanel",
                                            u"debrisScrew",
                                            u"debrisNut",
                                            u"food",
                                            u"feather",
                                            u"satelliteMicrogun",
                                            u"satelliteMicrogunAmmo",
                                            u"satelliteFlamethrower",
                                            u"satelliteFlamethrowerAmmo",
                                            u"satelliteFlugun",
                                            u"satelliteFlugunAmmo",
                                            u"satelliteRocket",
                                            u"dock",
                                            u"godcorona1",
                                            u"artifacts",
                                            u"flareSmall",
                                            u"starfieldHyperspace",
                                            u"warningStrip"};
static_assert(std::size(kStories) == GameController::NUMPLANETS &&
                  std::size(kFirstWaves) == GameController::NUMPLANETS &&
                  std::size(kLaterWaves) == GameController::NUMPLANETS,
              "one entry per planet");

// Appends the names not yet in the list.
void addNew(std::vector<const char16_t*>& names, std::span<const char16_t* const> more) {
    for (const char16_t* name : more)
        if (std::find_if(names.begin(), names.end(),
                         [name](const char16_t* in) { return std::u16string_view(in) == name; }) == names.end())
            names.push_back(name);
}

} // namespace

namespace planet_pictures {

std::span<const char16_t* const> namesOfEveryPlanet() { return kEveryPlanet; }

std::vector<const char16_t*> namesOfPlayersPaintjob() {
    std::vector<const char16_t*> names;
    const ProfileData* profile = gameServices().currentProfile();
    if (!profile || !gameHooks().paintRecord) return names;
    uint32_t record[SpaceshipCustomizationData::WORD_COUNT] = {};
    gameHooks().paintRecord(profile, false, record);
    const auto add = [&names](std::span<const char16_t* const> layers, uint32_t number) {
        if (number >= 1 && number <= layers.size()) names.push_back(layers[number - 1]);
    };
    add(kPaintjobFuselage, record[SpaceshipCustomizationData::FUSELAGE_PAINTJOB]);
    add(kPaintjobPods, record[SpaceshipCustomizationData::PODS_PAINTJOB]);
    add(kPaintjobWing, record[SpaceshipCustomizationData::WING_PAINTJOB]);
    return names;
}

std::vector<const char16_t*> namesOf(int32_t planet, bool withStory) {
    const bool known = planet >= 0 && planet < GameController::NUMPLANETS;
    std::vector<const char16_t*> names;
    if (withStory && known) {
        if (kStories[planet].routeMap) addNew(names, kRouteMap);
        addNew(names, kStories[planet].scenes);
        addNew(names, kOverview);
    }
    addNew(names, kEveryPlanet);
    const int32_t kind = GameController::planetKind(planet);
    addNew(names, kind >= 1 && kind <= int32_t(std::size(kByKind)) ? kByKind[kind - 1] : kByKind[0]);
    if (known) addNew(names, kFirstWaves[planet]);
    return names;
}

std::span<const char16_t* const> namesOfLaterWaves(int32_t planet) {
    if (planet < 0 || planet >= GameController::NUMPLANETS) return {};
    return kLaterWaves[planet];
}

std::span<const char16_t* const> namesOfFlightFrom(int32_t planet) {
    if (planet < 0 || planet >= GameController::NUMPLANETS - 1) return {};
    return kEveryFlight;
}

} // namespace planet_pictures
