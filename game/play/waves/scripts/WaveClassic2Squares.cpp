// Two hollow blocks of chicks, one in each half of the field, with an astronaut in the middle of
// each hole. Every block is seven columns; one generator lets the fourteen columns in, left and
// right by turns, and each drops in from above the centre and swings out to its place, where its
// members circle their places for ever.
#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavInterpolatedTarget.h"
#include "formations/Generator.h"
#include "hazards/Astronaut.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveClassic2Squares final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveClassic2Squares() : TableWave(class_ids::WaveClassic2Squares) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveClassic2Squares, Wave, class_ids::WaveClassic2Squares)

void WaveClassic2Squares::local_createWave() {
    using namespace wave_script;

    Generator* release = generator(1, false, 0.0, 0.1, 0.1);
    toObjectLayer(release);

    for (int32_t n = 0; n < 14; ++n) {
        const float sg = n % 2 == 0 ? 1.0f : -1.0f;
        const int32_t p = n / 2;

        EnemyGroup* column = group();
        release->setContainedEnemy(column);

        {
            const Area area = visibleArea();
            const float vw = area.width();
            const float vh = area.height();
            NavBezierBase* path = bezierMove(0.35f, true);
            path->addPathVertex(0.0f, 0.5f * vh * 1.15f, 0.0f, 0.0f, 0.5f * vh * -0.5f, 0.0f);
            path->addPathVertex(sg * lerp(0.5f * vw * -0.8f, 0.5f * vw * 0.8f, static_cast<float>(p) / 13.0f),
                                0.5f * vh * 0.25f, 0.0f, 0.5f * vw * -sg * 0.5f, 0.0f, 0.0f);
            path->setCurveEasing(6);
            queue(column, path);
        }

        const bool holed = p >= 2 && p <= 4;
        for (int32_t c = 0; c < 7; ++c) {
            const bool hole = holed && c >= 2 && c <= 4;
            const bool astronaut = p == 3 && c == 3;
            if (hole && !astronaut) continue;
            Enemy* member = nullptr;
            if (astronaut) member = enemy<Astronaut>();
            else member = enemy<Chick>();
            member->navigator->setTiltMode(1);
            const float vh = visibleArea().height();
            member->navigator->setFixedTarget(c % 2 != 0 ? 20.0f : 0.0f,
                                              lerp(0.5f * vh * -0.5f, 0.5f * vh * 0.5f, static_cast<float>(c) / 6.0f),
                                              0.0f, 0.0f, nullptr);
            column->addMember(member);
            auto* circle = made<NavInterpolatedTarget>(
                [&](NavInterpolatedTarget* circle) { circle->setup(10.0f, 0.25f, 0.0f, 0.0f); });
            circle->setAttachedFormation(column);
            queue(member, circle);
        }
    }
}
