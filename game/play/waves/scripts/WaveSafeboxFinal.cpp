// The last planet's safebox wave: a ring of three concentric rows drifts about the centre of the
// field and spins. Chicks and four safeboxes sweep in from beyond the far edge onto its knots,
// and the outer row of chicks is chained together by electrified fences. A safebox shot open
// releases satellites for the players.
#include "enemies/Chick.h"
#include "formations/Grid.h"
#include "hazards/Fence.h"
#include "hazards/Safebox.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveSafeboxFinal final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WaveSafeboxFinal() : TableWave(class_ids::WaveSafeboxFinal) {}
    void local_createWave() override;

private:
    // A fence that is live from the start (on for 999 s, off for 1 s) between two outer chicks.
    static void chainOuter(Enemy* first, Enemy* second);
};
QOV_RUNTIME_CLASS_ID(WaveSafeboxFinal, Wave, class_ids::WaveSafeboxFinal)

void WaveSafeboxFinal::chainOuter(Enemy* first, Enemy* second) {
    using namespace wave_script;
    auto* fence = made<Fence>([&](Fence* fence) { fence->construct(first, second, 35.0f, 1.0f, 999.0, 1.0, 0.0); });
    toObjectLayer(fence);
}

void WaveSafeboxFinal::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float m = 50.0f * viewScale;
    const float entryFrame[4] = {area.left - m, area.top + m, area.right + m, area.bottom - m};

    // Twelve columns: the twelfth lies on the first, so the rows hold eleven knots each.
    Grid* ring = driftingRing(12, 3, 150.0f, 250.0f);
    constexpr int32_t kRingColumns = 11;
    Enemy* outer[kRingColumns] = {};
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < kRingColumns; ++c) {
            Enemy* e = nullptr;
            if (r == 1 && c % 3 == 0) {
                e = enemy<Safebox>();
            } else {
                e = enemy<Chick>();
                e->navigator->setTiltMode(1);
            }
            toObjectLayer(e);
            glueFromOpposite(e, ring, c, r, entryFrame);
            if (r != 0) continue;
            outer[c] = e;
            if (c >= 1) chainOuter(outer[c - 1], e);
        }
        if (r == 0) chainOuter(outer[0], outer[kRingColumns - 1]);
    }
}
