// Thirty-two egg-dropping chickens in pilot outfits, eight columns of four: each swoops down
// from above the top edge into its place, and the whole block then rides an invisible leader
// round a figure of eight about the centre of the field for as long as its chickens live.
#include "enemies/FormationAnchor.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WavePilotIntroduction final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    WavePilotIntroduction() : TableWave(class_ids::WavePilotIntroduction) {}
    void local_createWave() override;
};
QOV_RUNTIME_CLASS_ID(WavePilotIntroduction, Wave, class_ids::WavePilotIntroduction)

void WavePilotIntroduction::local_createWave() {
    using namespace wave_script;
    const float h = visibleArea().height();

    // The leader goes round the figure of eight for ever, one lap in 8 s.
    FormationAnchor* leader = anchor();
    toObjectLayer(leader);
    leader->navigator->setTiltMode(4);
    leader->navigator->setLoopMode(1);
    NavBezierBase* lap = bezierMove(0.125f, true);
    lap->addPathVertex(100.0f, 0.0f, 0.0f, 0.0f, -100.0f, 0.0f);
    lap->addPathVertex(-100.0f, 0.0f, 0.0f, 0.0f, -100.0f, 0.0f);
    lap->closeLoop();
    queue(leader, lap);

    for (int32_t i = 0; i < 8; ++i) {
        const float x = -250.0f + 500.0f * static_cast<float>(i) / 7.0f;
        FormationAnchor* column = anchor();
        toObjectLayer(column);
        column->navigator->setFixedTarget(x, 0.0f, 0.0f, 0.0f, leader);
        for (int32_t j = 0; j < 4; ++j) {
            const float y = 220.0f - 200.0f * static_cast<float>(j) / 3.0f;
            auto* pilot = enemy<VevezevEggDropper>();
            toObjectLayer(pilot);
            pilot->setTorsoStyle(1, 13);
            pilot->setFaceStyle(1);
            pilot->setBrightness(0.7f);
            pilot->setLookMode(2);
            pilot->navigator->setTiltMode(1);
            // The swoop, in the column's frame: from high above, twice as far out, into place
            // from below in 4 s.
            NavBezierBase* swoop = bezierMove(0.25f, true);
            swoop->addPathVertex(2.0f * x, 0.575f * h + y, 0.0f, 0.0f, -300.0f, 0.0f);
            swoop->addPathVertex(0.0f, y, 0.0f, 0.0f, 300.0f, 0.0f);
            swoop->setAttachedFormation(column);
            queue(pilot, swoop);
        }
    }
}
