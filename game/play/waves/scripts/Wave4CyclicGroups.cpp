// A closed loop through the top edge's middle, a third of the width right of the centre, the
// centre and a third left of it; four blocks of twelve ride it and take turns at four stations,
// gliding on every 6 seconds and swinging round the curves. Variant 0: chickens, two in each
// block held in egg shells that roam once broken; variant 1, zoomed out: egg droppers in pilot
// outfits around two barrier spheres.
#include "enemies/EggShell.h"
#include "enemies/Vevezev.h"
#include "formations/BezierPathObject.h"
#include "formations/Grid.h"
#include "formations/NavFollowPathObject.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavOnPathObject.h"
#include "hazards/BarrierSphere.h"
#include "math/Angles.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave4CyclicGroups final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave4CyclicGroups() : TableWave(class_ids::Wave4CyclicGroups) {}
    void local_createWave() override;

private:
    Enemy* cell(int32_t q, int32_t i, int32_t j);
};
QOV_RUNTIME_CLASS_ID(Wave4CyclicGroups, Wave, class_ids::Wave4CyclicGroups)

namespace {

// The stations of the four groups on the loop; entries k and k + 1 bound leg k.
constexpr float kStations[5] = {0.0f, 0.29f, 0.5f, 0.695f, 1.0f};

bool middleCell(int32_t i, int32_t j) { return i == 1 && (j == 1 || j == 2); }

// A chicken of variant 0 held in an egg shell: once the shell breaks it roams from one random
// point of the field to the next.
Enemy* shellAround(Vevezev* chicken) {
    using namespace wave_script;
    EggShell* shell = eggShell();
    holdInShell(shell, chicken);
    return shell;
}

} // namespace

Enemy* Wave4CyclicGroups::cell(int32_t q, int32_t i, int32_t j) {
    using namespace wave_script;
    if (variant == 0) {
        auto* chicken = enemy<Vevezev>();
        chicken->setTorsoStyle(0, -4 - 8 * q);
        chicken->setBrightness(0.6f + 0.4f * static_cast<float>(j) / 3.0f);
        chicken->setLookMode(2);
        chicken->navigator->setTiltMode(1);
        return middleCell(i, j) ? shellAround(chicken) : chicken;
    }
    if (middleCell(i, j)) {
        auto* sphere = made<BarrierSphere>([&](BarrierSphere* sphere) {
            const float a = drawF(6.2831855f);
            sphere->setup(nullptr, 1.0f, 1.0f, 0.0f, a);
        });
        sphere->setSecondary();
        return sphere;
    }
    auto* dropper = enemy<VevezevEggDropper>();
    dropper->setTorsoStyle(1, 2 * (i + j));
    dropper->setFaceStyle(1);
    dropper->setLookMode(2);
    dropper->navigator->setTiltMode(1);
    return dropper;
}

void Wave4CyclicGroups::local_createWave() {
    using namespace wave_script;
    BezierPathObject* loop = pathObject(0, 0.0f, 0.0f);
    toPathLayer(loop);
    const Area area = visibleArea();
    const float vw = area.width();
    const float vh = area.height();
    loop->addVertex(0.0f, vh * 0.5f, 0.0f, 400.0f, 0.0f, 0.0f);
    loop->addVertex(vw * 0.5f * 0.666f, 0.0f, 0.0f, 0.0f, -100.0f, 0.0f);
    loop->addVertex(0.0f, 0.0f, 0.0f, 0.0f, -100.0f, 0.0f);
    loop->addVertex(vw * 0.5f * -0.666f, 0.0f, 0.0f, 0.0f, -100.0f, 0.0f);
    loop->closeLoop();

    const float entryY = visibleArea().height() * 0.5f * 2.0f;
    for (int32_t q = 0; q < 4; ++q) {
        Grid* g = grid();
        g->setSize(3, 4, 105.0f, 200.0f);
        g->setOptions(false, false);
        g->setWaveEffect(0.0f, 5.0f, kAnglePi, kAnglePi, 3.14159265358979323846, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        g->rebuild();
        g->navigator->setFixedTarget(0.0f, entryY, 0.0f, 0.0f, nullptr);
        g->navigator->setLoopMode(3);
        toObjectLayer(g);

        NavOnPathObject* station = onPath(loop, kStations[q]);
        station->setInfluenceInterpolation(3, 1.0f / 6.0f);
        station->setDuration(6.0);
        queue(g, station);
        for (int32_t n = 0; n < 4; ++n) {
            const int32_t k = (q + n) % 4;
            queue(g, followPath(loop, kStations[k], kStations[k + 1], 6, 1.0f / 6.0f, true));
        }

        for (int32_t i = 0; i < 3; ++i) {
            for (int32_t j = 0; j < 4; ++j) {
                Enemy* e = cell(q, i, j);
                toObjectLayer(e);
                queue(e, glueToGrid(g, i, j, false));
            }
        }
    }
}
