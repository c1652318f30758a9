// Six rounded triangles around one centre, one inside the other. A generator releases 32 groups
// at a steady beat; each member swoops in from a top corner and then laps its own triangle for
// ever: chicks on the first, third and fifth counter-clockwise, chickens on the others clockwise,
// with fewer birds on the smaller triangles.
#include <cmath>

#include "enemies/Chick.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "formations/BezierPathObject.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavFollowPathObject.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveConcentricTriangles final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveConcentricTriangles() : TableWave(class_ids::WaveConcentricTriangles) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveConcentricTriangles, Wave, class_ids::WaveConcentricTriangles)

void WaveConcentricTriangles::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const Area area = visibleArea();
    const float wv = area.width();
    const float hv = area.height();

    BezierPathObject* triangles[6];
    for (int32_t k = 0; k < 6; ++k) {
        const float r = 50.0f + 250.0f * static_cast<float>(k) / 5.0f;
        const float l = r / 3.0f;
        BezierPathObject* path = pathObject(2, 0.0f, 0.0f);
        toPathLayer(path);
        for (int32_t j = 0; j < 3; ++j) {
            const float phi = 2.0f * kPi * static_cast<float>(j) / 3.0f - kPi / 2.0f;
            path->addVertex(r * std::cos(phi), r * std::sin(phi) + 50.0f, 0.0f, l * std::cos(phi + kPi / 2.0f),
                            l * std::sin(phi + kPi / 2.0f), 0.0f);
        }
        path->closeLoop();
        triangles[k] = path;
    }

    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);
    Generator* release = generator(1, false, 0.0, 0.3, 0.3);
    gate->setContainedEnemy(release);

    for (int32_t i = 0; i < 32; ++i) {
        EnemyGroup* pack = group();
        release->setContainedEnemy(pack);
        for (int32_t u = 0; u < 6; ++u) {
            if (i % (6 - u) != 0) continue;
            const int32_t c = u % 2;
            const float sigma = static_cast<float>(2 * c - 1);
            const float level = static_cast<float>(u / 2);

            Enemy* member = nullptr;
            if (c == 0) {
                member = enemy<Chick>();
            } else if (u == 1) {
                auto* chicken = enemy<VevezevRicochet>();
                chicken->setTorsoStyle(2, 2 * i);
                chicken->setFaceStyle(3);
                chicken->setGazeMode(2);
                member = chicken;
            } else if (u == 3) {
                auto* dropper = enemy<VevezevEggDropper>();
                dropper->setTorsoStyle(1, 2 * i);
                dropper->setFaceStyle(1);
                dropper->setGazeMode(2);
                member = dropper;
            } else {
                auto* chicken = enemy<Vevezev>();
                chicken->setTorsoStyle(0, 2 * i);
                chicken->setGazeMode(2);
                member = chicken;
            }
            pack->addMember(member);
            member->navigator->setLoopMode(2);
            member->navigator->setTiltMode(1);

            NavBezierBase* entry = bezierMove(0.25f, true);
            entry->addPathVertex(0.5f * wv * 1.1f * sigma + 50.0f * level * sigma, 0.5f * hv * 1.15f + 50.0f * (4.0f - level),
                                 0.0f, 0.0f, -400.0f, 0.0f);
            entry->addPathVertex(50.0f * level * sigma, 50.0f * (4.0f - level), 0.0f, 0.0f, 100.0f, 0.0f);
            entry->setDuration(2.0);
            queue(member, entry);

            const bool backwards = c != 0;
            NavFollowPathObject* lap =
                followPath(triangles[u], backwards ? 1.0f : 0.0f, backwards ? 0.0f : 1.0f, 1, 0.0625f, true);
            if (backwards) lap->setReverseHeading(true);
            // Blending switched on: linear, full in 2 s.
            lap->setInfluenceInterpolation(1, 0.5f);
            queue(member, lap);
        }
    }
}
