// Twelve corn cobs launched one after another, at random moments, from random places below the
// bottom edge; each flies an arc up into the screen and bursts like a firework shell into
// popcorn where its arc ends, bigger cobs making bigger bursts.
#include "enemies/Corn.h"
#include "enemies/nav/NavBezierBase.h"
#include "formations/Generator.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveCornFireworks final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveCornFireworks() : TableWave(class_ids::WaveCornFireworks) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WaveCornFireworks, Wave, class_ids::WaveCornFireworks)

void WaveCornFireworks::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    Generator* launcher = generator(1, false, 0.0, 0.1, 3.0);
    toObjectLayer(launcher);

    for (int32_t n = 0; n < 12; ++n) {
        const float r1 = drawF(1.0f);
        const float r2 = drawF(1.0f);
        const float r3 = drawF(1.0f);
        const float bx = w * (r1 - 0.5f);
        const float by = h * (0.75f * r2 - 0.25f);
        const float lx = w * (r3 - 0.5f);
        const float ly = -h / 2.0f - 128.0f;

        const float r4 = drawF(1.0f);
        auto* cob =
            made<Corn2>([&](Corn2* cob) { cob->construct(0.65f + 0.35f * r4, bx, by, 0.0f, 30.0f + 30.0f * r4); });
        launcher->setContainedEnemy(cob);

        NavBezierBase* flight = bezierMove(0.25f, true);
        flight->addPathVertex(lx, ly, 0.0f, 0.0f, h / 2.0f, 0.0f);
        flight->addPathVertex(bx, by, 0.0f, 0.0f, -h / 2.0f, 0.0f);
        queue(cob, flight);
    }
}
