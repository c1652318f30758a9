// The wave classes' rows.
#include "waves/WaveKinds.h"

#include <iterator>

#include "bosses/crab/BossCrabV2.h"
#include "bosses/henperor/BossHenperorArmed.h"
#include "bosses/henterprise/BossHenterprise.h"
#include "bosses/specialforces/BossSpecialForcesArmed.h"
#include "bosses/specialneeds/BossSpecialNeedsArmed.h"
#include "language/TextIds.h"
#include "world/ClassIdsWaves.h"

namespace {

// The bosses are spared until they have come in and shown their first attacks, so that
// unattended runs see each as a player does. The Henterprise's circle reaches into view while
// the hull is still beyond the edge: it is spared until it has stood at its edge through its
// first two attacks (states 2 and 3 of every form). The others come back to their early states
// in their cycles, so they are spared there only while still untouched: the special-forces
// chicken through its entry, its ring and grenades and its first roam (states below 6), the
// special-needs chicken through its two sweeps and its swoop (below 3), the emperor through its
// rise and its first force field (below 3), the crab through its entry and its first beam
// (states 0 and 2).
bool spareHenterprise(const Enemy* enemy) { return dynamic_cast<const BossHenterprise*>(enemy) && enemy->state < 4; }

template <class Chicken, int32_t kFirstStateAfter> bool spareUntouchedChicken(const Enemy* enemy) {
    auto* chicken = dynamic_cast<const Chicken*>(enemy);
    return chicken && chicken->health >= chicken->initialHealth && chicken->state < kFirstStateAfter;
}
bool spareSpecialForces(const Enemy* enemy) { return spareUntouchedChicken<BossSpecialForcesArmed, 6>(enemy); }
bool spareSpecialNeeds(const Enemy* enemy) { return spareUntouchedChicken<BossSpecialNeedsArmed, 3>(enemy); }
bool spareHenperor(const Enemy* enemy) { return spareUntouchedChicken<BossHenperorArmed, 3>(enemy); }
bool spareBothChickens(const Enemy* enemy) { return spareSpecialForces(enemy) || spareSpecialNeeds(enemy); }

bool spareCrab(const Enemy* enemy) {
    auto* crab = dynamic_cast<const BossCrabV2*>(enemy);
    return crab && crab->health >= crab->fullHealth && (crab->state == 0 || crab->state == 2);
}

// In the order the wave table first plays them.
const WaveKind kWaveKinds[] = {
    {class_ids::WaveFirst, TXT_WAVEFIRST, 0, false, WaveStart::Base},
    {class_ids::WaveClassic2x2D, TXT_WAVECLASSIC2X2D, 0, false, WaveStart::VariantScale},
    {class_ids::WaveBarrierIntroduction5, TXT_WAVEBARRIERINTRODUCTION5, 0, false, WaveStart::Base},
    {class_ids::WaveAmphitheatre, TXT_WAVEAMPHITHEATRE, 0, false, WaveStart::Base},
    {class_ids::WaveSafeboxFlyby, TXT_WAVESAFEBOXFLYBY, 0, false, WaveStart::Base},
    {class_ids::WaveSurfing, TXT_WAVESURFING, 0, true, WaveStart::Surfing},
    {class_ids::WaveEnemyCages, TXT_WAVEENEMYCAGES, 0, false, WaveStart::VariantScale},
    {class_ids::WaveBlackHoles, TXT_WAVEBLACKHOLES, 0, false, WaveStart::VariantScale},
    {class_ids::Wave2GridSpin, TXT_WAVE2GRIDSPIN, 0, false, WaveStart::GridSpin},
    {.classID = class_ids::WaveBossHenterpriseA, .title = TXT_WAVEBOSSHENTERPRISEA, .start = WaveStart::DoubleView,
     .boss = true, .bossMusic = 5, .sparedForNow = &spareHenterprise},
    {class_ids::Wave2SquareSwap, TXT_WAVE2SQUARESWAP, 0, false, WaveStart::Base},
    {class_ids::WaveSpawnerIntroduction, TXT_WAVESPAWNERINTRODUCTION, 0, false, WaveStart::Base},
    {class_ids::WaveSplitCurtains, TXT_WAVESPLITCURTAINS, 0, true, WaveStart::VariantScale},
    {class_ids::Wave4CyclicGroups, TXT_WAVE4CYCLICGROUPS, 0, false, WaveStart::VariantScale},
    {class_ids::WaveBowknot, TXT_WAVEBOWKNOT, 0, true, WaveStart::VariantScale},
    {class_ids::WaveFenceRows, TXT_WAVEFENCEROWS, 0, true, WaveStart::Base},
    {class_ids::WaveCornSun, TXT_WAVECORNSUN1, TXT_WAVECORNSUN2, false, WaveStart::Base},
    {class_ids::Wave360GridRipple, TXT_WAVE360GRIDRIPPLE, 0, false, WaveStart::GridRipple},
    {.classID = class_ids::WaveBossSpecialForces, .title = TXT_WAVEBOSSSPECIALFORCES, .start = WaveStart::Base,
     .boss = true, .sparedForNow = &spareSpecialForces},
    {class_ids::WaveFlag, TXT_WAVEFLAG, 0, false, WaveStart::Base},
    {class_ids::WaveChaingunIntroduction, TXT_WAVECHAINGUNINTRODUCTION, 0, false, WaveStart::Base},
    {class_ids::WaveSwimming5, TXT_WAVESWIMMING5, 0, true, WaveStart::Base},
    {class_ids::WaveSpawnerRandom, TXT_WAVESPAWNERRANDOM, 0, false, WaveStart::Base},
    {class_ids::WaveInfinity8, TXT_WAVEINFINITY8, 0, false, WaveStart::Infinity8},
    {class_ids::Wave4LaneCrossing, TXT_WAVE4LANECROSSING, 0, true, WaveStart::Base},
    {class_ids::WaveFootballKick, TXT_WAVEFOOTBALLKICK, 0, true, WaveStart::Base},
    {class_ids::WaveMarchingColumns, TXT_WAVEMARCHINGCOLUMNS, 0, false, WaveStart::MarchingColumns},
    {.classID = class_ids::WaveBossSpecialNeeds, .title = TXT_WAVEBOSSSPECIALNEEDS, .start = WaveStart::Base,
     .boss = true, .sparedForNow = &spareSpecialNeeds},
    {class_ids::WavePilotIntroduction, TXT_WAVEPILOTINTRODUCTION, 0, false, WaveStart::Base},
    {class_ids::Wave4Astronauts, TXT_WAVE4ASTRONAUTS, 0, false, WaveStart::Base},
    {class_ids::WaveCentipede, TXT_WAVECENTIPEDE, 0, true, WaveStart::Centipede},
    {class_ids::Wave5Saucers4Vendors, TXT_WAVE5SAUCERS4VENDORS, 0, false, WaveStart::Base},
    {class_ids::Wave4CardinalDirections, TXT_WAVE4CARDINALDIRECTIONS, 0, false, WaveStart::Base},
    {class_ids::Wave2Chainguns, TXT_WAVE2CHAINGUNS, 0, false, WaveStart::Base},
    {class_ids::WaveCornFireworks, TXT_WAVECORNFIREWORKS, 0, false, WaveStart::CornFireworks},
    {class_ids::WaveSpawnerRow, TXT_WAVESPAWNERROW, 0, true, WaveStart::Base},
    {.classID = class_ids::WaveBossHenperor, .title = TXT_WAVEBOSSHENPEROR, .start = WaveStart::ZoomedTopRing,
     .boss = true, .sparedForNow = &spareHenperor},
    {class_ids::WaveMarchingU, TXT_WAVEMARCHINGU, 0, false, WaveStart::Base},
    {class_ids::Wave360Crossing, TXT_WAVE360CROSSING, 0, true, WaveStart::Crossing360},
    {class_ids::Wave3ChaingunWeave, TXT_WAVE3CHAINGUNWEAVE, 0, true, WaveStart::Base},
    {class_ids::WaveUShape, TXT_WAVEUSHAPE, 0, true, WaveStart::UShape},
    {class_ids::Wave4LaneHighway, TXT_WAVE4LANEHIGHWAY, 0, true, WaveStart::Base},
    {class_ids::WaveSpawnerCrossing, TXT_WAVESPAWNERCROSSING, 0, false, WaveStart::SpawnerCrossing},
    {class_ids::WaveBubbleChain, TXT_WAVEBUBBLECHAIN, 0, false, WaveStart::Base},
    {class_ids::WaveWormhole, TXT_WAVEWORMHOLE, 0, false, WaveStart::SafeRingSmall},
    {.classID = class_ids::WaveBossHenterpriseB, .title = TXT_WAVEBOSSHENTERPRISEB,
     .start = WaveStart::DoubleViewReversed, .boss = true, .bossMusic = 5, .sparedForNow = &spareHenterprise},
    {class_ids::WaveQuadrantReinforcements, TXT_WAVEQUADRANTREINFORCEMENTS, 0, false, WaveStart::Base},
    {class_ids::WaveSphereShips, TXT_WAVESPHERESHIPS, 0, true, WaveStart::Base},
    {class_ids::WaveBowknot2Sided, TXT_WAVEBOWKNOT2SIDED, 0, true, WaveStart::Base},
    {class_ids::WaveVerticalFences, TXT_WAVEVERTICALFENCES, 0, false, WaveStart::Base},
    {class_ids::WaveFlowers, TXT_WAVEFLOWERS, 0, false, WaveStart::Base},
    {class_ids::WaveFromCoverToCover, TXT_WAVEFROMCOVERTOCOVER, 0, false, WaveStart::Base},
    {.classID = class_ids::WaveBossSpecialBoth, .title = TXT_WAVEBOSSSPECIALBOTH, .start = WaveStart::WideView,
     .boss = true, .sparedForNow = &spareBothChickens},
    {class_ids::Wave3DescendingGroups, TXT_WAVE3DESCENDINGGROUPS, 0, false, WaveStart::AlwaysZoomed},
    {class_ids::Wave3x3Squares, TXT_WAVE3X3SQUARES, 0, true, WaveStart::Base},
    {class_ids::WaveClassic2x2E, TXT_WAVECLASSIC2X2E, 0, false, WaveStart::Base},
    {class_ids::WaveTribute, TXT_WAVESPACEINVADERS, 0, false, WaveStart::Base},
    {.classID = class_ids::WaveBossCrabV2, .title = TXT_WAVEBOSSCRABV2A, .subtitle = TXT_WAVEBOSSCRABV2B,
     .start = WaveStart::AlwaysZoomed, .boss = true, .sparedForNow = &spareCrab},
    {class_ids::WaveClassic2Squares, TXT_WAVECLASSIC2SQUARES, 0, false, WaveStart::Base},
    {class_ids::WaveHighwayFromQuillet4, TXT_WAVEHIGHWAYFROMQUILLET4, 0, false, WaveStart::Base},
    {class_ids::WaveConcentricTriangles, TXT_WAVECONCENTRICTRIANGLES, 0, false, WaveStart::Base},
    {class_ids::Wave4Chainguns, TXT_WAVE4CHAINGUNS, 0, false, WaveStart::SafeRingWide},
    {class_ids::WaveSafeboxFinal, TXT_WAVESAFEBOXFINAL, 0, false, WaveStart::SafeRingSmall},
    {.classID = class_ids::WaveBossHenterpriseC, .title = TXT_WAVEBOSSHENTERPRISEC, .start = WaveStart::DoubleView,
     .boss = true, .bossMusic = 5, .sparedForNow = &spareHenterprise},
    // The rail levels (a boss wave there takes its title from the planet's boss).
    {class_ids::WavePlanetLevel, 0, 0, false, WaveStart::Base},
    {class_ids::WavePlanetMusic, 0, 0, false, WaveStart::Base},
    {class_ids::WavePlanetLevelMixed, 0, 0, false, WaveStart::Base},
};

} // namespace

std::span<const WaveKind> waveKinds() { return kWaveKinds; }

const WaveKind* waveKindOf(uint32_t classID) {
    for (const WaveKind& kind : kWaveKinds)
        if (kind.classID == classID) return &kind;
    return nullptr;
}
