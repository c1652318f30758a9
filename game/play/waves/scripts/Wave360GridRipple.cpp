// A rectangular grid over the centre of the field whose knots pulse in and out about the centre
// for as long as the wave lasts. Every knot but those around the centre has a generator that
// lets out its enemies one at a time; each flies in from the screen's edge and glues itself to
// its knot. The corners hold bombs. While the wave runs the server turns the scroll direction
// a full circle every 16 seconds. Variant 1: a wider grid with a round hole, zoomed out.
#include <cmath>

#include "controller/GameController.h"
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "math/Geometry.h"
#include "math/V3.h"
#include "object/RoleClientScope.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave360GridRipple final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave360GridRipple() : TableWave(class_ids::Wave360GridRipple) {}
    void tick(double time, double dt) override;
    void local_createWave() override;

    // Server only, never replicated: the time since the last scroll update, the time between
    // two, and the running wave's time.
    double scrollTimer = 0.0;
    double scrollInterval = 0.5;
    double elapsedTime = 0.0;

private:
    Enemy* knotEnemy(int32_t i, int32_t j, int32_t k, bool corner);
};
QOV_RUNTIME_CLASS_ID(Wave360GridRipple, Wave, class_ids::Wave360GridRipple)

void Wave360GridRipple::tick(double time, double dt) {
    QovBase::tick(time, dt);
    RoleClientScope scope;
    if (scope.isClient) return;
    elapsedTime += dt;
    scrollTimer += dt;
    if (scrollTimer < scrollInterval) return;
    // The excess is dropped: the next update comes a whole interval later.
    scrollTimer = 0.0;
    GameController* game = controller();
    if (!game) return;
    const double angle = elapsedTime * 6.2831854820251465 * 0.0625 + 1.5707963705062866;
    game->setScrollAngle(static_cast<float>(angle), 2.0f);
}

Enemy* Wave360GridRipple::knotEnemy(int32_t i, int32_t j, int32_t k, bool corner) {
    using namespace wave_script;
    if (corner) {
        auto* bomb = made<Bomb>([&](Bomb* bomb) { bomb->construct(200.0f); });
        bomb->setSecondary();
        return bomb;
    }
    if (variant == 0 && k == 0) return enemy<Chick>();
    auto* chicken = enemy<Vevezev>();
    if (variant == 0) {
        chicken->setTorsoStyle(0, -12);
    } else {
        chicken->setTorsoStyle(0, (2 - k) * 8);
        chicken->setBrightness((i + j) % 2 == 0 ? 1.0f : 0.6f);
    }
    chicken->setLookMode(2);
    return chicken;
}

void Wave360GridRipple::local_createWave() {
    using namespace wave_script;
    constexpr double kHalfPi = 1.5707963705062866;
    const int32_t knotsX = variant == 0 ? 11 : 15;
    const int32_t knotsY = variant == 0 ? 7 : 9;
    const int32_t perKnot = variant == 0 ? 2 : 3;
    const Area area = visibleArea();
    const float m = 50.0f * viewScale;
    const float entry[4] = {area.left - m, area.top + m, area.right + m, area.bottom - m};

    Grid* g = grid();
    g->setSize(knotsX, knotsY, static_cast<float>(knotsX - 1) * 60.0f, static_cast<float>(knotsY - 1) * 60.0f);
    g->setOptions(true, false);
    g->setRippleEffect(0.0f, 0.0f, 0.0f, 0.0f, 50.0f, 100.0f, 620.0f, false, 0.7853981852531433);
    g->rebuild();
    toObjectLayer(g);
    g->navigator->setFixedTarget(0.0f, 0.0f, 0.0f, 0.0f, nullptr);

    for (int32_t i = 0; i < knotsX; ++i) {
        for (int32_t j = 0; j < knotsY; ++j) {
            V3 p;
            g->getKnotPosition(&p, i, j, nullptr, true);
            if (variant == 0) {
                if (i >= knotsX / 2 - 1 && i <= knotsX / 2 + 1 && j >= knotsY / 2 - 1 && j <= knotsY / 2 + 1) continue;
            } else if (std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) < 145.0f) {
                continue;
            }
            GeneratorEveryN* holder = generatorEveryN(1);
            toObjectLayer(holder);
            const float theta = static_cast<float>(std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)) + kHalfPi);
            V3 e = rayToRectEdge(0.0f, 0.0f, 0.0f, theta, entry);
            e.z = 0.0f;
            const bool corner = (i == 0 || i == knotsX - 1) && (j == 0 || j == knotsY - 1);
            for (int32_t k = 0; k < perKnot; ++k) {
                Enemy* foe = knotEnemy(i, j, k, corner);
                holder->setContainedEnemy(foe);
                foe->navigator->setFixedTarget(e.x, e.y, e.z, static_cast<float>(kHalfPi), nullptr);
                NavGlueToGrid* glue = glueToGrid(g, i, j, false);
                glue->setInfluenceInterpolation(6, 0.5f);
                queue(foe, glue);
            }
        }
    }
}
