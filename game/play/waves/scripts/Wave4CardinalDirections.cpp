// Four phases one after another: each turns the scroll direction to the next of up, left, down
// and right, shows a danger ring on that side (from the second phase on) and brings in 24
// enemies that fly in from that side onto a 6 x 4 grid, a generator per grid row; the first
// row's chickens sit in egg shells. A phase starts only once nothing of the one before is left,
// and the wave ends after the fourth.
#include <cmath>

#include "controller/GameController.h"
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "formations/Generator.h"
#include "formations/Grid.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave4CardinalDirections final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The wave's state counts the phases: 1 to 4 while one is on, 5 once all are cleared.
    static constexpr int32_t kLastPhase = 4;

    Wave4CardinalDirections() : TableWave(class_ids::Wave4CardinalDirections) {}
    void tick(double time, double dt) override;
    // After the base's: the phase, the phase to come and the time in the phase (a half float).
    void netSerializeState(Packet* packet) override;
    bool isFinished() override;
    void local_onStateChange() override;
    void local_createWave() override;

private:
    void buildPhase(int32_t n);
};
QOV_RUNTIME_CLASS_ID(Wave4CardinalDirections, Wave, class_ids::Wave4CardinalDirections)

namespace {


// A pilot chicken held in an egg shell, roaming from point to point once the shell breaks.
Enemy* shelledDropper(int32_t n) {
    using namespace wave_script;
    EggShell* shell = eggShell();
    auto* dropper = enemy<VevezevEggDropper>();
    dropper->setTorsoStyle(1, 6 * n);
    dropper->setFaceStyle(1);
    dropper->setLookMode(2);
    dropper->navigator->setTiltMode(1);
    holdInShell(shell, dropper);
    return shell;
}

Enemy* rowEnemy(int32_t j, int32_t n) {
    using namespace wave_script;
    switch (j) {
    case 0:
        return shelledDropper(n);
    case 1: {
        auto* dropper = enemy<VevezevEggDropper>();
        dropper->setTorsoStyle(1, 6 * n);
        dropper->setFaceStyle(1);
        dropper->setLookMode(2);
        return dropper;
    }
    case 2: {
        auto* chicken = enemy<Vevezev>();
        chicken->setTorsoStyle(0, 6 * n);
        chicken->setLookMode(2);
        return chicken;
    }
    default:
        return enemy<Chick>();
    }
}

} // namespace

void Wave4CardinalDirections::tick(double time, double dt) {
    using namespace wave_script;
    QovBase::tick(time, dt);
    RoleClientScope scope;
    if (scope.isClient) return;
    QovBase* layer = objectLayer();
    if (state >= 1 && state <= kLastPhase && layer && !layer->firstChild) setState(state + 1, 0.0);
}

void Wave4CardinalDirections::netSerializeState(Packet* packet) { netSerializePhases(packet, kLastPhase + 1); }

bool Wave4CardinalDirections::isFinished() { return state == kLastPhase + 1 && Wave::isFinished(); }

void Wave4CardinalDirections::local_onStateChange() {
    if (state >= 1 && state <= kLastPhase) buildPhase(state);
}

void Wave4CardinalDirections::local_createWave() { setState(1, 0.0); }

void Wave4CardinalDirections::buildPhase(int32_t n) {
    using namespace wave_script;
    constexpr float kDirections[4] = {(kAnglePi / 2.0f), kAnglePi, -(kAnglePi / 2.0f), 0.0f};
    const float a = kDirections[n - 1];
    const Area area = visibleArea();
    const float halfWidth = (area.right - area.left) * 0.5f;
    const float halfHeight = (area.top - area.bottom) * 0.5f;
    const float q = (n % 2 == 1 ? halfHeight : halfWidth) * 0.5f;

    if (GameController* game = controller()) game->setScrollAngle(a, 1.0f);
    if (n == 2) showZoneWarning(viewScale * (halfWidth * -0.75f), 0.0f, 0.0f, halfHeight, false);
    if (n == 3) showZoneWarning(0.0f, viewScale * (halfHeight * -0.75f), 0.0f, halfHeight, false);
    if (n == 4) showZoneWarning(viewScale * (halfWidth * 0.75f), 0.0f, 0.0f, halfHeight, false);

    EnemyGroup* outer = group();
    toObjectLayer(outer);
    EnemyGroup* inner = group();
    outer->addMember(inner);

    const float px = q * std::cos(a);
    const float py = q * std::sin(a);
    Grid* g = grid();
    g->setSize(6, 4, 250.0f, 150.0f);
    g->setOptions(true, false);
    g->setWaveEffect(0.0f, 20.0f, kAnglePi, kAnglePi, 3.1415927410125732, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    g->rebuild();
    outer->addMember(g);
    g->bindLifetimeTo(inner);
    g->navigator->setFixedTarget(px, py, 0.0f, a - (kAnglePi / 2.0f), nullptr);

    const float t1x = 400.0f * std::cos(a + kAnglePi);
    const float t1y = 400.0f * std::sin(a + kAnglePi);
    const Area now = visibleArea();
    const float r = (now.top - now.bottom) * 0.5f * 1.5f;
    for (int32_t j = 0; j < 4; ++j) {
        const float s = j % 2 == 0 ? -1.0f : 1.0f;
        Generator* feeder = generator(1, false, 1.0 + 0.6 * static_cast<double>(j), 0.1, 0.1);
        inner->addMember(feeder);
        const float ex = r * std::cos(a + s * (kAnglePi / 4.0f));
        const float ey = r * std::sin(a + s * (kAnglePi / 4.0f));
        const float t2x = 100.0f * std::cos(a - s * (kAnglePi / 2.0f));
        const float t2y = 100.0f * std::sin(a - s * (kAnglePi / 2.0f));
        for (int32_t k = 0; k < 6; ++k) {
            const int32_t c = j % 2 == 0 ? k : 5 - k;
            Enemy* e = rowEnemy(j, n);
            feeder->setContainedEnemy(e);
            flyOntoKnot(e, g, c, j, V3(ex, ey, 0.0f), V3(t1x, t1y, 0.0f), V3(px, py, 0.0f), V3(t2x, t2y, 0.0f));
        }
    }
}
