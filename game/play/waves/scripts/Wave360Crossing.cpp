// Thirty enemies, chicks and egg-dropping saucers by turns, cross the screen one after another
// on straight lines in random directions near the centre, from where a line leaves a slightly
// enlarged visible area to where it leaves on the other side, and are removed there. None
// starts within 45 degrees of straight down. Two danger rings mark the lower corners (the
// wave's start), and every crossing enemy must be shot for the Clean sweep bonus.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavRemove.h"
#include "formations/Generator.h"
#include "hazards/UfoEggDropper.h"
#include "math/Geometry.h"
#include "math/V3.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class Wave360Crossing final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Wave360Crossing() : TableWave(class_ids::Wave360Crossing) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(Wave360Crossing, Wave, class_ids::Wave360Crossing)

void Wave360Crossing::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float m = viewScale * 50.0f;
    const float field[4] = {area.left - m, area.top + m, area.right + m, area.bottom - m};

    Generator* feeder = generator(1, true, 0.0, 1.0, 2.0);
    toObjectLayer(feeder);

    for (int32_t i = 0; i < 30; ++i) {
        const float r1 = drawF(4.712389f);
        const float a = r1 - kPi / 4.0f;
        const float b = a + kPi / 2.0f;
        const float r2 = drawF(visibleArea().height() * 0.5f * 0.5f);
        const V3 c(r2 * std::cos(b), r2 * std::sin(b), 0.0f);
        const V3 start = rayToRectEdge(c.x, c.y, c.z, a, field);
        const V3 end = rayToRectEdge(c.x, c.y, c.z, a + kPi, field);

        Enemy* e = nullptr;
        if (i % 2 == 0)
            e = enemy<Chick>();
        else
            e = enemy<UfoEggDropper>();
        feeder->setContainedEnemy(e);
        e->navigator->setTiltMode(0);
        e->navigator->setFixedTarget(start.x, start.y, start.z, 0.0f, nullptr);

        NavGotoPoint* crossing = gotoPoint(100.0f, false, end.x, end.y, end.z);
        crossing->setCurveEasing(11);
        queue(e, crossing);
        queue(e, bareCommand<NavRemove>());
    }
}
