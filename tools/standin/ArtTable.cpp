// The art table: the role of every texture that the loading steps register, by resource name.
#include <map>
#include <set>

#include "ArtKind.h"

namespace {

using K = ArtKind;

// clang-format off
const std::map<std::string, ArtKind> kArt = {
    {"qorbelmaw", K::Emblem}, {"languageFlags", K::Flags},
    {"debugCircle", K::Ring}, {"debugGroup", K::Icon}, {"editor_icons", K::Icon}, {"editor_symbols", K::Icon},
    {"editor_circle", K::Ring}, {"editor_x", K::Icon}, {"networkPredictor", K::Ring}, {"crosshair", K::Icon},
    {"worldmap", K::Scene}, {"pushpin", K::Icon}, {"ladder", K::Beam}, {"mapMarker", K::Icon}, {"dock", K::Machine},
    {"logo", K::Emblem}, {"logoTwirl", K::Glow}, {"galaxy", K::Backdrop},
    {"starfieldHyperspace", K::Starfield}, {"starfieldQuillet1", K::Starfield}, {"starfieldQuillet2", K::Starfield},
    {"starfieldQuillet3", K::Starfield}, {"starfieldQuillet4", K::Starfield}, {"starfieldRax", K::Starfield},
    {"gui-minimal-generic", K::GuiGeneric}, {"gui-game-editbox", K::MenuFrame}, {"gui-game-button", K::MenuFrame},
    {"gui-game-panel", K::DialogPanel}, {"gui-game-speechBubble", K::SpeechBubble}, {"gui-game-colorSwatch", K::Swatch},
    {"gui-game-scoreboard", K::Gauge}, {"hud", K::HudPanel}, {"hudDestruction", K::Gauge}, {"hudHeat", K::HeatGauge},
    {"percentageBar", K::Gauge}, {"medals", K::Icon}, {"keyIcon", K::Key}, {"circleBlur", K::Glow},
    {"smoke", K::Smoke}, {"explosion", K::Explosion}, {"godcorona1", K::Glow}, {"godcorona2", K::Glow},
    {"ringA", K::Ring}, {"ringB", K::Ring}, {"ringC", K::Ring}, {"ringD", K::Ring}, {"glint", K::Glow},
    {"warningStrip", K::Beam}, {"feather", K::Particle}, {"airBubble", K::Particle}, {"particleVent", K::Smoke},
    {"sparkB", K::Particle}, {"particleExhaust", K::Glow}, {"energyPull5", K::Glow}, {"spark", K::Particle},
    {"warningBeam", K::Beam}, {"flareBig", K::Glow}, {"flareSmall", K::Glow}, {"flare4", K::Glow}, {"flareMy", K::Glow},
    {"debrisStone", K::Debris}, {"debrisPanel", K::Debris}, {"debrisScrew", K::Debris}, {"debrisNut", K::Debris},
    {"debrisGlass", K::Debris}, {"debrisGlass2", K::Debris}, {"debrisEggshell", K::Debris}, {"popcorn", K::Food},
    {"debrisCrystal", K::Debris}, {"giftbox", K::Gift}, {"giftbow", K::Gift}, {"atom", K::Atom}, {"coin", K::Coin},
    {"key", K::Key},
    {"spaceshipClassicPlain", K::Ship}, {"spaceshipClassicCockpit", K::Ship},
    {"spaceshipClassicPaintjobFuselageA", K::ShipPaint}, {"spaceshipClassicPaintjobFuselageB", K::ShipPaint},
    {"spaceshipClassicPaintjobFuselageC", K::ShipPaint}, {"spaceshipClassicPaintjobFuselageD", K::ShipPaint},
    {"spaceshipClassicPaintjobPodsA", K::ShipPaint}, {"spaceshipClassicPaintjobPodsB", K::ShipPaint},
    {"spaceshipClassicPaintjobPodsC", K::ShipPaint}, {"spaceshipClassicPaintjobWingA", K::ShipPaint},
    {"spaceshipClassicPaintjobWingB", K::ShipPaint}, {"spaceshipClassicPaintjobWingC", K::ShipPaint},
    {"spaceshipClassicPaintjobWingD", K::ShipPaint}, {"spaceshipClassicSpecular", K::Ship},
    {"exhaustSpaceship", K::Glow},
    {"bulletIon", K::Bullet}, {"bulletNeutron", K::Bullet}, {"bulletGatling", K::Beam}, {"bulletMachineGun", K::Beam},
    {"bulletHyperGun", K::Beam}, {"bulletUzi", K::Bullet}, {"bulletCorn", K::Food}, {"bulletDroppings", K::Bullet},
    {"bulletBolt1Back", K::Bullet}, {"bulletBolt1Front", K::Bullet}, {"bulletBolt3", K::Bullet},
    {"bulletBolt4", K::Bullet}, {"bulletBolt5", K::Bullet}, {"bulletPollen", K::Bullet}, {"bulletSwarm", K::Bullet},
    {"bulletFluGlop", K::Bullet}, {"lightning", K::Beam}, {"plasmaSmooth", K::Beam}, {"plasmaNoise", K::Beam},
    {"electroBeam1", K::Beam}, {"electroBeam5", K::Beam}, {"crazyBeam", K::Beam}, {"laser", K::Beam},
    {"bulletFork", K::Bullet},
    {"satelliteMicrogun", K::Machine}, {"satelliteMicrogunAmmo", K::Icon}, {"satelliteMicrogunMuzzle", K::Glow},
    {"satelliteMicrogunBullet", K::Beam}, {"satelliteFlamethrower", K::Machine}, {"satelliteFlamethrowerAmmo", K::Icon},
    {"satelliteFlugun", K::Machine}, {"satelliteFlugunAmmo", K::Icon}, {"satelliteRocket", K::Machine},
    {"taperBeamGold", K::Beam}, {"taperBeamBlue", K::Beam}, {"taperBeamPink", K::Beam}, {"superMissile", K::Machine},
    {"food", K::Food}, {"egg", K::Egg}, {"eggBreak", K::Egg},
    {"chick", K::Chicken}, {"chickEyes", K::Chicken}, {"chickScuba", K::Chicken}, {"chickFrozen", K::Chicken},
    {"vevezevFace", K::Chicken}, {"vevezevFacePilotHelmet", K::Chicken}, {"vevezevFaceDiveHelmet", K::Chicken},
    {"vevezevFaceElmo", K::Chicken}, {"vevezevWings", K::Chicken}, {"vevezevBodyZigzag", K::Chicken},
    {"vevezevBodyUnderwear", K::Chicken}, {"vevezevBodyPilot", K::Chicken}, {"vevezevBodyMetal", K::Chicken},
    {"astronaut5", K::Chicken}, {"ufoSaucer", K::Machine}, {"ufoPilot", K::Chicken}, {"eggShell", K::Egg},
    {"fenceEndpoint", K::Machine}, {"chaingunBase", K::Machine}, {"chaingunAnim", K::Machine},
    {"barrier5", K::Machine}, {"barrier5damageLeds", K::Icon}, {"barrierSphere", K::Machine}, {"corn", K::Food},
    {"bubble", K::Particle}, {"football", K::Planet}, {"safebox", K::Machine}, {"bomb", K::Machine},
    {"torpedo", K::Machine}, {"spawner", K::Machine}, {"jellyfish", K::Boss}, {"submarine", K::Machine},
    {"tentacle", K::Plant}, {"cavePlant", K::Plant}, {"crystal", K::Debris}, {"sphereship5", K::Machine},
    {"bossHenterpriseFront", K::Boss}, {"bossHenterpriseBack", K::Boss}, {"specialForcesBody", K::Boss},
    {"specialForcesHead", K::Boss}, {"specialForcesLimbs", K::Boss}, {"specialNeedsBody", K::Boss},
    {"specialNeedsHead", K::Boss}, {"specialNeedsLimbs", K::Boss}, {"henperorBody", K::Boss},
    {"henperorLimbs", K::Boss}, {"ironchefApron", K::Boss}, {"bossCrab5Body", K::Boss},
    {"bossCrab5Tentacle", K::Boss}, {"bossCrab5Attachments", K::Boss}, {"energyBallLaunch", K::Glow},
    {"bossJellyfish", K::Boss}, {"bossJellyfishTentacle", K::Plant}, {"bossCave", K::Boss},
    {"bossIceCube", K::Debris}, {"bossIceLUT", K::IceLayout}, {"bossCoop", K::Boss},
    {"underwaterRock", K::Terrain}, {"underwaterRockTrims", K::Terrain}, {"caveWallUpper", K::Terrain},
    {"caveWallLower", K::Terrain}, {"caveTrims", K::Terrain}, {"moss", K::Plant}, {"vasePolyp", K::Plant},
    {"underwaterBG", K::Backdrop}, {"storm1", K::Backdrop}, {"storm2", K::Backdrop}, {"stormFG", K::Smoke},
    {"earthBG", K::Backdrop}, {"waterCaustics", K::Backdrop}, {"grass", K::Plant}, {"ground", K::Terrain},
    {"rocktex1", K::Terrain}, {"seaweed", K::Plant}, {"iceRocks", K::Debris}, {"iceWall", K::Terrain},
    {"iceTrims", K::Terrain}, {"spaceBurger", K::Food}, {"fortuneTeller", K::Figure}, {"portal", K::Ring},
    {"sun", K::Planet}, {"earth", K::Planet}, {"henterpriseCutscene", K::Scene}, {"henterpriseCloseUp", K::Scene},
    {"henSolo", K::Chicken}, {"planets", K::Planet}, {"artifacts", K::Icon}, {"fan", K::Machine},
    {"vevezevPuppet", K::Chicken}, {"snowFlake", K::Particle}, {"hud-touchscreen", K::Icon},
    {"fontTinyGUIsymbolsTex", K::Symbols}, {"fontTinyEditorSymbolsTex", K::Symbols},
    {"gui-game-progressBar", K::ProgressBar}, {"mousePointer", K::Pointer},
};

// The sprites the game turns to their heading (ArtFacing::HeadingRight): every layer of the
// player's ship, the shots of the ship's weapons and satellites, the missile, and the enemy
// shots that fly nose first.
const std::set<std::string> kTurnedByHeading = {
    "spaceshipClassicPlain", "spaceshipClassicCockpit", "spaceshipClassicSpecular",
    "spaceshipClassicPaintjobFuselageA", "spaceshipClassicPaintjobFuselageB", "spaceshipClassicPaintjobFuselageC",
    "spaceshipClassicPaintjobFuselageD", "spaceshipClassicPaintjobPodsA", "spaceshipClassicPaintjobPodsB",
    "spaceshipClassicPaintjobPodsC", "spaceshipClassicPaintjobWingA", "spaceshipClassicPaintjobWingB",
    "spaceshipClassicPaintjobWingC", "spaceshipClassicPaintjobWingD",
    "bulletIon", "bulletNeutron", "bulletGatling", "bulletMachineGun", "bulletHyperGun", "bulletUzi",
    "bulletBolt1Back", "bulletBolt1Front", "bulletBolt3", "bulletBolt4", "bulletBolt5", "bulletFork",
    "bulletSwarm", "satelliteMicrogunBullet", "superMissile",
    // The satellites and their ammunition gauges face the way they fire, as the ship does (the
    // fired rocket too).
    "satelliteMicrogun", "satelliteFlamethrower", "satelliteFlugun", "satelliteRocket", "satelliteMicrogunAmmo",
    "satelliteFlamethrowerAmmo", "satelliteFlugunAmmo",
    // The submarine's torpedo and its screw, launched nose first.
    "torpedo",
    // An egg falls long side first.
    "egg",
    // The corn pellet's streak (the kernel at its tip is round and turned at random anyway).
    "bulletCorn",
    // The jellyfish boss's body is drawn in its own frame, bell first along its heading.
    "bossJellyfish",
};

// The enemies' shots and the hazards that hurt like them, drawn with a dark outline so that
// they stand out from every planet's backdrop and floor, light or dark ("name" for every skin
// of the texture, "name:k" for one skin). The great ship's beam and the arcs are strips: their
// outline runs along both edges (the enemies' wedges draw their dark edges themselves).
const std::set<std::string> kOutlined = {
    "specialForcesLimbs:3", "specialForcesLimbs:4", "bulletDroppings", "bulletBolt1Front", "bulletBolt3",
    "bulletBolt4", "bulletBolt5", "torpedo:1", "egg", "sun:0", "electroBeam1", "electroBeam5",
};
// clang-format on

} // namespace

bool artOutlined(const std::string& name, int skin) {
    return kOutlined.count(name) || kOutlined.count(name + ":" + std::to_string(skin));
}

ArtFacing artFacingOf(const std::string& name) {
    return kTurnedByHeading.count(name) ? ArtFacing::HeadingRight : ArtFacing::AsSeen;
}

bool artKindOf(const std::string& name, ArtKind& kind) {
    const auto it = kArt.find(name);
    if (it == kArt.end()) return false;
    kind = it->second;
    return true;
}
