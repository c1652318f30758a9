// The crab tentacles' chain links.
#include "bosses/crab/CrabSegment5.h"

#include <cmath>
#include <tuple>

#include "fx/GameResources.h"
#include "math/Angles.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(CrabSegment5, Enemy, class_ids::CrabSegment5)
QOV_RUNTIME_CLASS_ID(CrabSegment5Tentacle, CrabSegment5, class_ids::CrabSegment5Tentacle)
QOV_RPC_CLASS(CrabSegment5RpcConstruct, class_ids::CrabSegment5RpcConstruct)
QOV_RPC_CLASS(CrabSegment5RpcCurlTo, class_ids::CrabSegment5RpcCurlTo)

bool CrabSegment5RpcConstruct::isAcceptable() const {
    const auto& [at, scale, size, mirrored] = args;
    (void)mirrored;
    return std::isfinite(at.value.x) && std::isfinite(at.value.y) && std::isfinite(scale) && std::isfinite(size) && scale > 0.0f && size > 0.0f;
}

bool CrabSegment5RpcCurlTo::isAcceptable() const {
    const auto& [angle, delay, rate] = args;
    return std::isfinite(angle) && std::isfinite(delay) && std::isfinite(rate) && rate > 0.0f;
}

void CrabSegment5::construct(float x, float y, float z, float scale, float size, bool mirrored) {
    CrabSegment5RpcConstruct::call(this, RpcPosition(V3(x, y, z)), scale, size, mirrored);
}

void CrabSegment5::curlTo(float angle, float delay, float rate) { CrabSegment5RpcCurlTo::call(this, angle, delay, rate); }

void CrabSegment5::local_construct(const RpcPosition& at, float scale, float size, bool mirrored) {
    constructSegment(at, scale, size, mirrored);
}

void CrabSegment5::constructSegment(const RpcPosition& at, float scale, float size, bool mirrored) {
    if (!navigator) Enemy::createNavigator();
    position = at.value;
    updateVisuals();
    setScaleXY(scale);
    updateVisuals();
    sizeFactor = size;
    bMirrored = mirrored ? 1 : 0;
}

float CrabSegment5::wrapCurl(float angle) {
    while (angle < -kAnglePi) angle += kAngleTwoPi;
    while (angle >= kAnglePi) angle -= kAngleTwoPi;
    return angle;
}

void CrabSegment5::local_curlTo(float angle, float delay, float rate) {
    curlAngle.rate = rate;
    curlTarget = wrapCurl(bMirrored ? -angle : angle);
    curlDelay = delay;
}

void CrabSegment5::tick(double time, double dt) {
    if (curlDelay >= 0.0) {
        curlDelay -= dt;
        if (curlDelay < 0.0) curlAngle.setTarget(curlTarget, 0.0f);
    }
    curlAngle.tick(time, dt);
    rotation.z = curlAngle.value;
    updateVisuals();
    // The chain hands its transform on before the next link's own tick: each link lags a frame.
    for (BasicLink* n = next; n; n = n->next) {
        if (auto* link = dynamic_cast<Renderable*>(n)) {
            link->setPostXform(&xform);
            break;
        }
    }
    Enemy::tick(time, dt);
}

void CrabSegment5::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    float delay = static_cast<float>(curlDelay);
    packet->doHalf(delay);
    if (!packet->isWriting()) curlDelay = delay;
    packet->doHalf(curlTarget);
    packet->doHalf(sizeFactor);
    curlAngle.netSerializeState(packet);
    bool mirrored = bMirrored != 0;
    packet->doBool(mirrored);
    if (!packet->isWriting()) bMirrored = mirrored ? 1 : 0;
}

void CrabSegment5Tentacle::local_construct(const RpcPosition& at, float scale, float size, bool mirrored) {
    constructSegment(at, scale, size, mirrored);
    addCircle(-64.0f, mirrored ? 5.0f : -5.0f, 24.0f);
}

void CrabSegment5Tentacle::netPostReplicate() {
    Enemy::netPostReplicate();
    if (Skin* skin = findGameResource<Skin>(bMirrored ? u"bossCrab5Tentacle:1" : u"bossCrab5Tentacle:0"))
        setSkin(skin);
}
