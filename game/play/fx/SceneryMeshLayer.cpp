// Swaying screen-size sprites.
#include "fx/SceneryMeshLayer.h"

#include "fx/GameResources.h"
#include "math/Angles.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"

namespace {
}

SceneryMeshLayer::SceneryMeshLayer(const char16_t* skinName, uint32_t colour, int32_t screenWidth,
                                   int32_t screenHeight, float swayAmplitude, float swaySpeed)
    : amplitude(swayAmplitude), speed(swaySpeed) {
    bSkipVisibility = true;
    color = colour;
    if (Quad* sprite = findGameResource<Quad>(skinName)) {
        mesh = new MeshSkin();
        mesh->init(kKnotsX, kKnotsY);
        mesh->setQuad(sprite, false, false, false);
        mesh->relayColumns(float(screenWidth) * kOverscan, float(screenHeight) * kOverscan);
        mesh->freezeGrid();
        mesh->updateStrips();
        pSkin = mesh;
        bOwnsSkin = true;
    }
    updateVisuals();
}

SceneryMeshLayer::~SceneryMeshLayer() = default;

void SceneryMeshLayer::tick(double time, double dt) {
    Renderable::tick(time, dt);
    phase += speed * float(dt);
    if (phase > kAngleTwoPi) phase -= kAngleTwoPi;
    if (!mesh) return;
    mesh->unfreezeGrid();
    // Two slow waves across each other: one along the columns, one along the rows.
    mesh->addWave(phase, amplitude, kAngleTwoPi, 0.5f * kAngleTwoPi, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    mesh->addWave(-0.7f * phase, 0.5f * amplitude, 0.5f * kAngleTwoPi, kAngleTwoPi, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                  1.0f);
    mesh->updateStrips();
}
