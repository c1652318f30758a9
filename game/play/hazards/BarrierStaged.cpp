// Barriers that change their frames by stage.
#include "hazards/BarrierStaged.h"

#include <algorithm>

#include "effects/DebrisEmitter.h"
#include "formations/DisplayEffects.h"
#include "math/Angles.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(BarrierStaged, EnemyDamageStage, class_ids::BarrierStaged)
QOV_RPC_CLASS(BarrierStagedRpcSetup, class_ids::BarrierStagedRpcSetup)

BarrierStaged::BarrierStaged() {
    classprop_numDamageStages = 3;
    if (pSkin) {
        pSkin = nullptr;
        updateVisuals();
    }
}

void BarrierStaged::setup(QovBase* target, float factor, float s, float b, float a) {
    BarrierStagedRpcSetup::call(this, target, factor, s, b, a);
}

void BarrierStaged::updateDamageLook() {
    if (!stageSheet || stageSheet->skins.empty()) return;
    const int32_t last = static_cast<int32_t>(stageSheet->skins.size()) - 1;
    const auto i = static_cast<size_t>(std::clamp(firstFrame + damageStage, 0, last));
    showFrame(dynamic_cast<Quad*>(stageSheet->skins[i].get()));
}

void BarrierStaged::explode(float s) {
    display_effects::addEffect(DebrisEmitter::spawnExplosion(8, position.x, position.y, position.z, 10.0f * s,
                                                             75.0f * s, 0.0f, kAngleTwoPi, 0.75f * s, 1.5f * s,
                                                             0xffff8000u, 1.5, 2.0));
}
