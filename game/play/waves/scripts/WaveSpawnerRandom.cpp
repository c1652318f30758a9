// One spawner comes in from above the top edge and wanders the field from random point to random
// point, letting out 32 enemies one at a time in groups of three: chickens and chicks by turns,
// a saucer in every eighth place. Each flies one curved leg to a random point of the middle and
// upper field; the chickens and chicks stay there, the saucers go on wandering.
#include "enemies/Chick.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "formations/Spawner.h"
#include "hazards/UfoPilot23.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveSpawnerRandom final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSpawnerRandom() : TableWave(class_ids::WaveSpawnerRandom) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveSpawnerRandom, Wave, class_ids::WaveSpawnerRandom)

void WaveSpawnerRandom::local_createWave() {
    using namespace wave_script;
    constexpr float kPi = 3.14159265358979323846f;
    const float hv = visibleArea().height();

    auto* spawner = made<Spawner>([](Spawner* s) { s->setup(3, 1, 3.0, 1.0, 0.25); });
    toObjectLayer(spawner);
    spawner->setSecondary();
    spawner->navigator->setLoopMode(2);
    spawner->navigator->setFixedTarget(0.0f, 0.575f * hv, 0.0f, -kPi / 2.0f, nullptr);
    queue(spawner, made<NavBezierAuto>([](NavBezierAuto* c) {
              c->setup(100.0f, false, -0.9f, 0.9f, 0.9f, -0.9f, 200.0f);
          }));

    for (int32_t i = 0; i < 32; ++i) {
        Enemy* e = nullptr;
        if ((i + 1) % 8 == 0) {
            e = enemy<UfoPilot23>();
            e->navigator->setLoopMode(2);
        } else if (i % 2 == 0) {
            auto* chicken = enemy<Vevezev>();
            const int32_t skin = drawI(48);
            chicken->setTorsoStyle(0, skin);
            chicken->setLookMode(2);
            e = chicken;
        } else {
            e = enemy<Chick>();
        }
        e->navigator->setTiltMode(0);
        spawner->setContainedEnemy(e);
        queue(e, made<NavBezierAuto>([](NavBezierAuto* c) {
                  c->setup(100.0f, false, -0.9f, 0.9f, 0.9f, -0.5f, 200.0f);
              }));
    }
}
