// Twelve corn cobs come in three groups, 3, 4 and 5, one group at a time, drifting in from both
// sides at mid height and bouncing between the edges; a sun hangs above the top edge, and a cob
// the players push up into its heat pops into popcorn. The wave runs a little phase machine on
// its state: the sun rises as the corn arrives, sets once nothing of the wave is left, and the
// wave counts as finished only after the sunset.
#include <algorithm>

#include "controller/GameController.h"
#include "enemies/Corn.h"
#include "enemies/EnemyGroup.h"
#include "formations/GeneratorEveryN.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "object/ReferenceLink.h"
#include "object/RoleClientScope.h"
#include "render/Quad.h"
#include "scene/WobbleSprite.h"
#include "waves/TableWave.h"
#include "waves/WaveScript.h"
#include "world/ClassIdsWaves.h"

class WaveCornSun final : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The wave's own states: built, the sun rising (the corn plays), the sun setting, set.
    static constexpr int32_t kRising = 1, kSetting = 2, kSet = 3;

    WaveCornSun();
    // The coronas go with the wave.
    ~WaveCornSun() override;
    // The server ends the corn phase once the wave's layer is empty; elsewhere the sun follows
    // the state.
    void tick(double time, double dt) override;
    // After the base's: the state, the state to come and the time in the state (a half float).
    void netSerializeState(Packet* packet) override;
    // Where the game is shown: the sun's two coronas in the effect layer.
    void netPostReplicate() override;
    bool isFinished() override;
    void local_onStateChange() override;
    void local_createWave() override;

    // The sun's size by state and time in it: rising over the first second, setting over one.
    static float sunSize(int32_t state, double timeInState);

    // The red and the orange half of the sun (none on the server).
    ReferenceLink sunCorona1;
    ReferenceLink sunCorona2;
};
QOV_RUNTIME_CLASS_ID(WaveCornSun, Wave, class_ids::WaveCornSun)

namespace {

// One half of the sun, one visible height above the top edge, at size 0 until it rises. Where
// the corona's sprite is missing (runs without the program's resources) it is a bare
// renderable, sized all the same.
Renderable* sunCorona(const char16_t* skinName, uint32_t colour, float halfHeight) {
    Quad* skin = findGameResource<Quad>(skinName);
    Renderable* corona = skin ? new WobbleSprite(skin, 0.0f, 1.0) : new Renderable();
    corona->position = V3(0.0f, 3.0f * halfHeight, 0.0f);
    corona->color = colour;
    corona->setPostScale(0.0f, 0.0f, 0.0f);
    corona->updateVisuals();
    return corona;
}

} // namespace

WaveCornSun::WaveCornSun()
    : TableWave(class_ids::WaveCornSun), sunCorona1(this), sunCorona2(this) {}

WaveCornSun::~WaveCornSun() {
    for (ReferenceLink* link : {&sunCorona1, &sunCorona2})
        if (QovBase* corona = link->getTarget()) corona->bDeleted = true;
}

float WaveCornSun::sunSize(int32_t state, double timeInState) {
    const auto t = static_cast<float>(std::clamp(timeInState, 0.0, 1.0));
    if (state == kRising) return 1.0f - (1.0f - t) * (1.0f - t);
    if (state == kSetting) return 1.0f - t * t;
    return 0.0f;
}

void WaveCornSun::tick(double time, double dt) {
    using namespace wave_script;
    QovBase::tick(time, dt);
    const RoleClientScope scope;
    if (!scope.isClient) {
        QovBase* layer = objectLayer();
        if (state == kRising && layer && !layer->firstChild) setState(kSetting, 0.0);
        return;
    }
    const float f = sunSize(state, timeInState);
    for (ReferenceLink* link : {&sunCorona1, &sunCorona2})
        if (auto* corona = static_cast<Renderable*>(link->getTarget())) corona->setPostScale(8.0f * f, 4.0f * f, f);
}

void WaveCornSun::netSerializeState(Packet* packet) { netSerializePhases(packet, kSet); }

void WaveCornSun::netPostReplicate() {
    using namespace wave_script;
    Wave::netPostReplicate();
    const RoleClientScope scope;
    GameController* gc = controller();
    if (!scope.isClient || !gc || !gc->impactLayer || sunCorona1.getTarget()) return;
    const float halfHeight = visibleArea().height() * 0.5f;
    Renderable* red = sunCorona(u"godcorona1:0", 0xFFFF0000u, halfHeight);
    Renderable* orange = sunCorona(u"godcorona2:0", 0xFFFF8000u, halfHeight);
    gc->impactLayer->addChild(red);
    gc->impactLayer->addChild(orange);
    sunCorona1.setTarget(red);
    sunCorona2.setTarget(orange);
}

bool WaveCornSun::isFinished() { return state == kSet && Wave::isFinished(); }

void WaveCornSun::local_onStateChange() {
    if (state == kSetting) setState(kSet, 1.0);
}

void WaveCornSun::local_createWave() {
    using namespace wave_script;
    const Area area = visibleArea();
    const float w = area.width();
    const float h = area.height();

    // The gate lets one group live at a time.
    GeneratorEveryN* gate = generatorEveryN(1);
    toObjectLayer(gate);

    for (int32_t g = 0; g < 3; ++g) {
        EnemyGroup* cobs = group();
        gate->setContainedEnemy(cobs);
        for (int32_t i = 0; i < 3 + g; ++i) {
            // Even cobs a tenth of the width beyond the left edge, odd ones beyond the right;
            // both directions point left, and the left ones turn at the edge at once.
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            const float a = drawF(0.5f) - 0.25f;
            auto* cob = made<Corn>([&](Corn* cob) {
                const float b = drawF(0.35f) + 0.65f;
                cob->construct(side * 0.6f * w, a * h * 0.5f, 0.0f, 50.0f, side * kAnglePi, b, 0.5f);
            });
            cobs->addMember(cob);
        }
    }
    setState(kRising, 0.0);
}
