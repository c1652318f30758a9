// The home planet's waves: the level's triggers plus a grid formation of their own.
#include "waves/WavePlanetLevelMixed.h"

#include "controller/GameController.h"
#include "enemies/Chaingun.h"
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "formations/Generator.h"
#include "formations/Grid.h"
#include "hazards/Astronaut.h"
#include "hazards/BarrierSphere.h"
#include "hazards/Safebox.h"
#include "hazards/Sphereship.h"
#include "hazards/UfoEggDropper.h"
#include "hazards/UfoPilot23.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "math/V3.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

QOV_RUNTIME_CLASS_ID(WavePlanetLevelMixed, WavePlanetLevel, class_ids::WavePlanetLevelMixed)

namespace {

using Kind = WavePlanetLevelMixed::Kind;

bool samePair(int32_t c, int32_t r, int32_t c0, int32_t r0) { return c == c0 && r == r0; }

Kind kindOfFirstHalf(int32_t variant, int32_t c, int32_t r) {
    const bool sameParity = c % 2 == r % 2;
    switch (variant) {
    case 0: return sameParity ? Kind::Chicken : Kind::Chick;
    case 1:
        if (c % 4 == r % 4) return Kind::Ricochet;
        return sameParity ? Kind::EggDropper : Kind::Chicken;
    case 2:
        if (r == 0) return Kind::Chick;
        if (r == 1) return Kind::Chicken;
        if (r == 2) return c % 2 == 1 ? Kind::Saucer : Kind::Anchor;
        return c % 2 == 0 ? Kind::EggSaucer : Kind::Anchor;
    case 3:
        if (r == 1) return Kind::Chicken;
        if (r == 3) return c % 2 == 0 ? Kind::Astronaut : Kind::Anchor;
        return Kind::Chick;
    default: // 4
        if (samePair(c, r, 2, 3) || samePair(c, r, 8, 3)) return Kind::Safebox;
        static constexpr int32_t kAnchors[6][2] = {{1, 3}, {3, 3}, {2, 2}, {7, 3}, {9, 3}, {8, 2}};
        for (const auto& knot : kAnchors)
            if (samePair(c, r, knot[0], knot[1])) return Kind::Anchor;
        return Kind::Ricochet;
    }
}

Kind kindOfSecondHalf(int32_t variant, int32_t c, int32_t r) {
    switch (variant) {
    case 5: return Kind::Shell;
    case 6:
        if (r <= 1) return Kind::EggDropper;
        if (r == 2) return c % 2 == 1 ? Kind::Ricochet : Kind::Anchor;
        return c % 2 == 0 ? Kind::Sphereship : Kind::Anchor;
    case 7: return r == 0 ? Kind::BarrierSphere : Kind::Chick;
    default: // 8
        if (r <= 1) return Kind::Chick;
        if (samePair(c, r, 5, 3)) return Kind::Chaingun;
        if (samePair(c, r, 3, 3) || samePair(c, r, 7, 3)) return Kind::Astronaut;
        if (samePair(c, r, 0, 3) || samePair(c, r, 10, 3)) return Kind::Safebox;
        if (r == 2 && (c == 1 || c == 2 || c == 8 || c == 9)) return Kind::Saucer;
        return Kind::Anchor;
    }
}

// A chicken kind with its torso (style, skin index), face (0: left as the kind's own) and
// looking at the ship.
template <class T> T* chicken(int32_t style, int32_t skin, int32_t face) {
    using namespace wave_script;
    T* bird = enemy<T>();
    bird->setTorsoStyle(style, skin);
    if (face != 0) bird->setFaceStyle(face);
    bird->setLookMode(2);
    return bird;
}

template <class T> T* tilted(int32_t mode) {
    using namespace wave_script;
    T* e = enemy<T>();
    e->navigator->setTiltMode(mode);
    return e;
}

// The enemy an egg shell of the sixth wave holds, set up as its row says.
Enemy* heldEnemy(int32_t c, int32_t r) {
    switch (WavePlanetLevelMixed::heldKindOf(r)) {
    case Kind::Chicken: {
        Enemy* e = chicken<Vevezev>(0, 2 * c, 0);
        e->navigator->setTiltMode(1);
        return e;
    }
    case Kind::EggDropper: {
        Enemy* e = chicken<VevezevEggDropper>(1, 2 * c, 1);
        e->navigator->setTiltMode(1);
        return e;
    }
    case Kind::Ricochet: {
        Enemy* e = chicken<VevezevRicochet>(2, 2 * c, 3);
        e->navigator->setTiltMode(1);
        return e;
    }
    default: return tilted<UfoEggDropper>(2);
    }
}

} // namespace

WavePlanetLevelMixed::Kind WavePlanetLevelMixed::kindOf(int32_t variant, int32_t column, int32_t row) {
    return variant <= 4 ? kindOfFirstHalf(variant, column, row) : kindOfSecondHalf(variant, column, row);
}

WavePlanetLevelMixed::Kind WavePlanetLevelMixed::heldKindOf(int32_t row) {
    switch (row) {
    case 0: return Kind::Chicken;
    case 1: return Kind::EggDropper;
    case 2: return Kind::Ricochet;
    default: return Kind::EggSaucer;
    }
}

void WavePlanetLevelMixed::local_startWave() {
    WavePlanetLevel::local_startWave();
    if (variant < 0 || variant >= kVariants) return;
    if (variant == 0) {
        // The danger ring stands below the bottom edge: the birds come up through it.
        showZoneWarning(0.0f, -0.75f * static_cast<float>(screenHeight()) * viewScale, 0.0f,
                        static_cast<float>(screenWidth() / 2), false);
    }
    if (GameController* gc = controller()) gc->showPlayerSpeech(TXT_BUBBLEEARTH0 + variant, WString(), 0.0);
}

void WavePlanetLevelMixed::local_createWave() {
    using namespace wave_script;
    if (variant < 0 || variant >= kVariants) return;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    EnemyGroup* groupA = group();
    toObjectLayer(groupA);
    EnemyGroup* groupB = group();
    groupA->addMember(groupB);

    Grid* g = grid();
    g->setSize(kColumns, kRows, 600.0f, 150.0f);
    g->setOptions(true, false);
    g->setWaveEffect(0.0f, 30.0f, kAnglePi / 4.0f, kAnglePi / 2.0f, static_cast<double>(kAnglePi / 4.0f), 1.0f, 1.0f,
                     1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    g->rebuild();
    groupA->addMember(g);
    g->bindLifetimeTo(groupB);
    g->navigator->setFixedTarget(0.0f, -0.175f * h, 0.0f, 0.0f, nullptr);

    for (int32_t r = 0; r < kRows; ++r) {
        Generator* feeder = generator(1, false, 1.1 * static_cast<double>(3 - r), 0.1, 0.1);
        groupB->addMember(feeder);
        const float side = r % 2 == 0 ? -1.0f : 1.0f;
        for (int32_t j = 0; j < kColumns; ++j) {
            // Each row fills from the end far from its entry side.
            const int32_t c = r % 2 == 0 ? kColumns - 1 - j : j;
            V3 k;
            g->getKnotPosition(&k, c, r, nullptr, true);

            Enemy* e = spawnEnemyOfKind(c, r);
            feeder->setContainedEnemy(e);
            flyOntoKnot(e, g, c, r, V3(0.45f * side * w, -0.575f * h, 0.0f), V3(0.0f, 400.0f, 0.0f), k,
                        V3(-100.0f * side, 0.0f, 0.0f));
        }
    }
}

Enemy* WavePlanetLevelMixed::spawnEnemyOfKind(int32_t c, int32_t r) {
    using namespace wave_script;
    switch (kindOf(variant, c, r)) {
    case Kind::Anchor: return anchor();
    case Kind::Chick: return enemy<Chick>();
    case Kind::Chicken: {
        // The torso's skin index by wave (by row in the first).
        const int32_t skin = variant == 0 ? 4 * (3 - r) : variant == 2 ? 12 : variant == 3 ? 4 : 0;
        return chicken<Vevezev>(0, skin, 0);
    }
    case Kind::Ricochet: {
        if (variant == 1) return chicken<VevezevRicochet>(2, -16, 3);
        if (variant == 4) return chicken<VevezevRicochet>(2, 4 * (c - 8), 3);
        VevezevRicochet* bird = chicken<VevezevRicochet>(2, -c, 3);
        bird->navigator->setTiltMode(1);
        return bird;
    }
    case Kind::EggDropper: {
        if (variant == 1) return chicken<VevezevEggDropper>(1, -8, 1);
        auto* bird = enemy<VevezevEggDropper>();
        bird->setTorsoStyle(1, 13);
        bird->setFaceStyle(1);
        bird->setBrightness(0.7f);
        bird->setLookMode(2);
        return bird;
    }
    case Kind::Saucer: return tilted<UfoPilot23>(2);
    case Kind::EggSaucer: return tilted<UfoEggDropper>(2);
    case Kind::Astronaut: return tilted<Astronaut>(2);
    case Kind::Safebox: return enemy<Safebox>();
    case Kind::Sphereship: return enemy<Sphereship>();
    case Kind::BarrierSphere: {
        auto* sphere = made<BarrierSphere>([&](BarrierSphere* sphere) {
            const float a = drawF(2.0f * kAnglePi);
            sphere->setup(nullptr, 1.0f, 1.0f, 0.0f, a);
        });
        sphere->setSecondary();
        return sphere;
    }
    case Kind::Chaingun:
        return made<Chaingun>([](Chaingun* gun) { gun->construct(3, kAnglePi / 2.0f, 4.0, 4.0, 0.25); });
    case Kind::Shell: {
        auto* shell = made<EggShell2>([r](EggShell2* s) { s->setup(0.7f + 0.1f * static_cast<float>(r), 0); });
        Enemy* held = heldEnemy(c, r);
        held->navigator->setLoopMode(2);
        shell->setHeldEnemy(held);
        queue(held, made<NavBezierAuto>([](NavBezierAuto* roam) {
                  roam->setup(100.0f, false, -0.8f, 0.5f, 0.8f, -0.8f, 200.0f);
              }));
        return shell;
    }
    }
    return anchor();
}
