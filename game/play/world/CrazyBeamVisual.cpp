// Positron beams.
#include "world/CrazyBeamVisual.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraDisplay.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Quad.h"
#include "services/GameServices.h"
#include "world/TrailSkin.h"

namespace {
bool beamDetailHigh() {
    GameConfigurationRecord* config = gameServices().configuration();
    return !config || config->detailLevel >= 1;
}
} // namespace

CrazyBeamVisual::CrazyBeamVisual() {
    strip_ = new TrailSkin(beamDetailHigh() ? kSegments : kLowDetailSegments);
    strip_->setTexture(findGameResource<Quad>(u"crazyBeam:0"));
    strip_->bTiled = true;
    strip_->taper = 0.5f;
    strip_->path = &path;
    pSkin = strip_;
    bOwnsSkin = true;
}

CrazyBeamVisual::~CrazyBeamVisual() = default;

float CrazyBeamVisual::tangentLength(float length, float displayHeight) {
    const float f = displayHeight > 0.0f ? std::clamp(length / displayHeight, 0.0f, 1.0f) : 1.0f;
    return length / 2 + f * (length / 8 - length / 2);
}

float CrazyBeamVisual::endAngle(float b) { return (std::cos(b) + 1.0f) * 0.5f * (kAnglePi / 2) - kAnglePi / 4; }

void CrazyBeamVisual::setBeamShape(float length, float, bool) {
    path.clear();
    const float t = tangentLength(length, float(CameraDisplay::current().screenHeight));
    const float a = swayA.value, e = endAngle(swayB.value);
    path.addVertex(0.0f, 0.0f, 0.0f, t, 0.0f, 0.0f);
    path.addVertex(length / 2, 0.0f, 0.0f, t * std::cos(a), t * std::sin(a), 0.0f);
    path.addVertex(length, 0.0f, 0.0f, t * std::cos(e), t * std::sin(e), 0.0f);
    const float total = path.getLength();
    strip_->buildAlongPath(0.0f, total, 0.0f, total);
}

void CrazyBeamVisual::tick(double time, double dt) {
    if (!bHidden) {
        for (InterpolatedValue* sway : {&swayA, &swayB, &swayC}) {
            sway->tick(time, dt);
            if (sway->progress >= 1.0f) sway->setTarget(kAngleTwoPi * effectRandom(), 0.0f);
        }
        const RoleServerScope scope;
        if (!scope.isServer) strip_->textureOffset = -float(std::fmod(4.0 * time, 1.0));
    }
    Renderable::tick(time, dt);
}
