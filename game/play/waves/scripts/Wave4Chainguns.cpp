// Four chaingun turrets glide in near the corners of the field, framed by twenty barriers (rows
// of six near the bottom and top edges, columns of four near the sides) that fan out from
// beyond the middle of each edge. While the wave runs the server swings the scroll direction
// every three seconds to the next corner, anticlockwise. The turrets are what counts.
#include <cmath>

#include "controller/GameController.h"
#include "enemies/Chaingun.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavGotoPoint.h"
#include "hazards/BarrierLed.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave4Chainguns final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave4Chainguns() : TableWave(class_ids::Wave4Chainguns) {}
    void tick(double time, double dt) override;
    void local_createWave() override;

    // Server only, never replicated: the time since the last swing, the time between two, and
    // the corner the scroll direction points at (0 top right, anticlockwise; -1 before the first).
    double scrollTimer = 0.0;
    double scrollInterval = 3.0;
    int32_t cornerIndex = -1;
};
QOV_RUNTIME_CLASS_ID(Wave4Chainguns, Wave, class_ids::Wave4Chainguns)

namespace {


// Barrier kinds by their bend: straight, bent an eighth and a quarter of pi.
Enemy* frameBarrier(int32_t kind) {
    using namespace wave_script;
    const float bends[3] = {0.0f, kAnglePi / 8.0f, kAnglePi / 4.0f};
    Enemy* b = barrier(kind, bends[kind], 0.0f);
    toObjectLayer(b);
    b->setSecondary();
    return b;
}

// The barrier's fan-out from beyond the middle of its edge to its place in 8 seconds.
void fanOut(Enemy* barrier, float fromX, float fromY, float fromTx, float fromTy, float toX, float toY, float toTx,
            float toTy) {
    using namespace wave_script;
    NavBezierBase* path = bezierMove(0.125f, true);
    path->addPathVertex(fromX, fromY, 0.0f, fromTx, fromTy, 0.0f);
    path->addPathVertex(toX, toY, 0.0f, toTx, toTy, 0.0f);
    queue(barrier, path);
}

} // namespace

void Wave4Chainguns::tick(double time, double dt) {
    using namespace wave_script;
    QovBase::tick(time, dt);
    RoleClientScope scope;
    if (scope.isClient) return;
    scrollTimer += dt;
    if (scrollTimer < scrollInterval) return;
    // The excess is dropped: the next swing comes a whole interval later.
    scrollTimer = 0.0;
    cornerIndex = (cornerIndex + 1) % 4;
    const Area area = visibleArea();
    const float hw = area.width() / 2.0f;
    const float hh = area.height() / 2.0f;
    const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    if (GameController* game = controller()) game->setScrollAngle(corners[cornerIndex], 2.0f);
}

void Wave4Chainguns::local_createWave() {
    using namespace wave_script;
    for (int32_t c = 0; c < 4; ++c) {
        const float sx = static_cast<float>(2 * (c % 2) - 1);
        const float sy = static_cast<float>(2 * (c / 2) - 1);
        const double f = (c == 0 || c == 3) ? 0.0 : 1.0;
        const Area area = visibleArea();
        const float x = (area.width() * 0.5f) * (sx * 0.75f);
        const float y = (area.height() * 0.5f) * (sy * 0.75f);
        auto* turret = made<Chaingun>(
            [&](Chaingun* turret) { turret->construct(3, sy * (kAnglePi / 2.0f), 4.0 + 2.0 * f, 4.0, 0.25); });
        toObjectLayer(turret);
        turret->navigator->setFixedTarget(1.5f * x, 1.5f * y, 0.0f, 0.0f, nullptr);
        NavGotoPoint* glide = gotoPoint(0.25f, true, x, y, 0.0f);
        glide->setCurveEasing(3);
        queue(turret, glide);
    }

    constexpr int32_t kRowKinds[6] = {0, 1, 2, 2, 1, 0};
    for (int32_t r = 0; r < 2; ++r) {
        const float d = static_cast<float>(2 * (r % 2) - 1);
        for (int32_t k = 0; k < 6; ++k) {
            const float t = static_cast<float>(k) / 5.0f;
            Enemy* barrier = frameBarrier(kRowKinds[k]);
            const Area area = visibleArea();
            const float x0 = (area.width() * 0.5f) * -0.55f;
            const float x1 = (area.width() * 0.5f) * 0.55f;
            const float hv = area.height();
            fanOut(barrier, 0.0f, hv * 0.5f * 1.3f * d, 0.0f, -200.0f * d, lerp(x0, x1, t), hv * 0.5f * 0.9f * d, 0.0f,
                   -d);
        }
    }

    constexpr int32_t kColumnKinds[4] = {1, 2, 2, 1};
    for (int32_t r = 0; r < 2; ++r) {
        const float d = static_cast<float>(2 * (r % 2) - 1);
        for (int32_t k = 0; k < 4; ++k) {
            const float t = static_cast<float>(k) / 3.0f;
            Enemy* barrier = frameBarrier(kColumnKinds[k]);
            const Area area = visibleArea();
            const float y0 = (area.height() * 0.5f) * -0.55f;
            const float y1 = (area.height() * 0.5f) * 0.55f;
            const float wv = area.width();
            fanOut(barrier, wv * 0.5f * 1.2f * d, 0.0f, -200.0f * d, 0.0f, wv * 0.5f * 0.9f * d, lerp(y0, y1, t), -d,
                   0.0f);
        }
    }
}
