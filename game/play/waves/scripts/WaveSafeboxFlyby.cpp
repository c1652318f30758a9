// A swaying 13 x 3 grid in the middle of the field, its knots filled from beyond the edges with
// barriers (every fourth column) and, by the variant, chicks and chickens of three kinds, while
// a safebox crosses the top of the field once; shot open it releases satellite weapons.
#include <cmath>

#include "controller/GameController.h"
#include "core/Qov.h"
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavRemove.h"
#include "formations/GeneratorEveryN.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "hazards/Barrier3.h"
#include "hazards/Barrier4.h"
#include "hazards/Safebox.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "math/Geometry.h"
#include "math/V3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveSafeboxFlyby final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSafeboxFlyby() : TableWave(class_ids::WaveSafeboxFlyby) {}
    void local_createWave() override;
    void local_finishWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSafeboxFlyby, Wave, class_ids::WaveSafeboxFlyby)

namespace {

enum class Occupant { None, Chick, Chicken, EggDropper, Ricochet };

// The kind on a knot outside the barrier columns, by variant and the knot's parity.
Occupant occupantFor(int32_t variant, int32_t parity) {
    static const Occupant kTable[8][2] = {
        {Occupant::None, Occupant::None},           {Occupant::None, Occupant::Chick},
        {Occupant::Chick, Occupant::Chick},         {Occupant::Chick, Occupant::Chicken},
        {Occupant::Chicken, Occupant::Chicken},     {Occupant::Chicken, Occupant::EggDropper},
        {Occupant::EggDropper, Occupant::EggDropper}, {Occupant::EggDropper, Occupant::Ricochet},
    };
    // The table names variants 0 to 7 only; another one (from a recording) plays as variant 7.
    const int32_t v = variant < 0 ? 0 : (variant > 7 ? 7 : variant);
    return kTable[v][parity];
}

} // namespace

void WaveSafeboxFlyby::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();
    const float m = 50.0f * viewScale;
    const float frame[4] = {area.left - m, area.top + m, area.right + m, area.bottom - m};
    const V3 origin(0.0f, h * 0.5f * -0.25f, 0.0f);

    Grid* g = grid();
    g->setSize(13, 3, 600.0f, 200.0f);
    g->setOptions(true, false);
    g->setThicknessBulge(1.0f, 1.0f, -0.5f);
    g->setThicknessOffCenter(-0.5f);
    g->setWaveEffect(0.0f, 15.0f, 0.0f, kPi, 1.5707963705062866, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    g->rebuild();
    toObjectLayer(g);
    g->navigator->setFixedTarget(0.0f, 0.0f, 0.0f, 0.0f, nullptr);

    for (int32_t c = 0; c < 13; ++c) {
        for (int32_t r = 0; r < 3; ++r) {
            V3 k;
            g->getKnotPosition(&k, c, r, nullptr, true);
            GeneratorEveryN* holder = generatorEveryN(1);
            toObjectLayer(holder);
            const V3 p = rayToRectEdge(origin.x, origin.y, 0.0f, std::atan2(k.y - origin.y, k.x - origin.x), frame);

            Enemy* e = nullptr;
            if (c % 4 == 0) {
                e = barrier(variant < 4 ? 3 : 4, 0.0f, 0.0f);
                e->setSecondary();
            } else {
                switch (occupantFor(variant, (c + r) % 2)) {
                case Occupant::None:
                    break;
                case Occupant::Chick:
                    e = enemy<Chick>();
                    break;
                case Occupant::Chicken: {
                    auto* chicken = enemy<Vevezev>();
                    chicken->setTorsoStyle(0, 40 + 2 * r);
                    chicken->setLookMode(2);
                    e = chicken;
                    break;
                }
                case Occupant::EggDropper: {
                    auto* chicken = enemy<VevezevEggDropper>();
                    chicken->setTorsoStyle(1, 40 + 2 * r);
                    chicken->setFaceStyle(1);
                    chicken->setLookMode(2);
                    e = chicken;
                    break;
                }
                case Occupant::Ricochet: {
                    auto* chicken = enemy<VevezevRicochet>();
                    chicken->setTorsoStyle(2, 40 + 2 * r);
                    chicken->setFaceStyle(3);
                    chicken->setLookMode(2);
                    e = chicken;
                    break;
                }
                }
            }
            if (!e) continue;
            holder->setContainedEnemy(e);
            e->navigator->setFixedTarget(p.x, p.y, 0.0f, kPi / 2.0f, nullptr);
            e->navigator->setTiltMode(1);
            NavGlueToGrid* glue = glueToGrid(g, c, r, false);
            glue->setInfluenceInterpolation(6, 0.5f);
            queue(e, glue);
        }
    }

    Safebox* safebox = enemy<Safebox>();
    toObjectLayer(safebox);
    NavBezierBase* flight = bezierMove(0.05f, true);
    flight->addPathVertex(-w / 2.0f, h * 0.5f * 1.3f, 0.0f, 100.0f, -25.0f, 0.0f);
    flight->addPathVertex(0.0f, h * 0.5f * 0.6f, 0.0f, 100.0f, 0.0f, 0.0f);
    flight->addPathVertex(w / 2.0f, h * 0.5f * 1.3f, 0.0f, 100.0f, 25.0f, 0.0f);
    flight->setCurveEasing(12);
    queue(safebox, flight);
    queue(safebox, bareCommand<NavDestroyOwner>());

    if (variant == 0)
        if (GameController* gc = controller()) gc->showTip(TXT_TIPSAFEBOX, WString(), 5.0);
}

void WaveSafeboxFlyby::local_finishWave() {
    Wave::local_finishWave();
    const int32_t mode = (qov && qov->pQovInput) ? qov->pQovInput->inputMode : 1;
    if (variant == 0 && mode == 1)
        if (GameController* gc = controller()) gc->showTip(TXT_TIPSIMULTANEOUSFIRE, WString(), 5.0);
}

