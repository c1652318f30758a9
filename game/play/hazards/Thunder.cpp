// The lightning strike.
#include "hazards/Thunder.h"

#include "controller/GameController.h"
#include "effects/FlickerSprite.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsHazards.h"
#include "world/CollisionCircle.h"
#include "world/PathElectroBeam.h"
#include "world/PathWarningBeam.h"
#include "world/StateTransfer.h"

QOV_RUNTIME_CLASS_ID(Thunder, Enemy, class_ids::Thunder)
QOV_RPC_CLASS(ThunderRpcConstruct, class_ids::ThunderRpcConstruct)
QOV_RPC_CLASS(ThunderRpcSetPath, class_ids::ThunderRpcSetPath)

Thunder::Thunder() { countsTowardTotal = 0; }

void Thunder::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    transferStateMachine(packet, *this);
    path.netSerializeState(packet);
}

void Thunder::construct(int32_t editorUID) { ThunderRpcConstruct::call(this, editorUID); }

void Thunder::local_construct(int32_t) { setState(STATE_WARNING, kWarningDelay); }

void Thunder::setPath(const V3& p0, const V3& t0, const V3& p1, const V3& t1) {
    ThunderRpcSetPath::call(this, p0, t0, p1, t1);
}

void Thunder::local_setPath(const RpcPosition& p0, const RpcPosition& t0, const RpcPosition& p1,
                            const RpcPosition& t1) {
    path.addVertex(p0.value.x, p0.value.y, 0.0f, t0.value.x, t0.value.y, 0.0f);
    path.addVertex(p1.value.x, p1.value.y, 0.0f, t1.value.x, t1.value.y, 0.0f);
    setState(STATE_WARNING, kWarningDelay);
}

std::vector<float> Thunder::sampleDistances(float length) {
    std::vector<float> out;
    // A path that is not a finite length is sampled at its start only.
    if (!(length < 1e9f)) length = 0.0f;
    for (float d = 0.0f; d < length || out.empty(); d += kSampleStep) out.push_back(d);
    return out;
}

bool Thunder::strikes(const BezierPath& stroke, const V3& centre, float radius) {
    if (stroke.isEmpty()) return false;
    for (float d : sampleDistances(stroke.getLength())) {
        V3 p;
        stroke.evaluate(&p, d, nullptr, false, false);
        const float dx = p.x - centre.x, dy = p.y - centre.y;
        const float reach = radius + kHitMargin;
        if (dx * dx + dy * dy < reach * reach) return true;
    }
    return false;
}

void Thunder::local_onStateChange() {
    GameController* gc = controller();
    if (state == STATE_WARNING) {
        {
            const RoleServerScope scope;
            if (!scope.isServer && gc && !path.isEmpty() && display_effects::canShow())
                display_effects::addEffect(new PathWarningBeam(path));
        }
        setState(STATE_STRIKE, kStrikeDelay);
        return;
    }
    if (state != STATE_STRIKE) return;
    {
        const RoleClientScope scope;
        if (!scope.isClient) {
            if (gc && !path.isEmpty()) {
                // At most one hit per circle: the first sample that touches it.
                gc->playerCircles.walkAll([&](BasicLink* e) {
                    if (e->bDeleted) return false;
                    auto* circle = CircleList::circleOf(e);
                    if (!circle || !circle->bEnabled || !circle->bOnScreen) return false;
                    if (!circle->owner || circle->owner->bDormant) return false;
                    if (strikes(path, circle->position, circle->radius))
                        circle->rpcDamageOwner(this, 1, 0, false, circle->position.x, circle->position.y, 0.0f);
                    return false;
                });
            }
            bDeleted = true;
        }
    }
    const RoleServerScope scope;
    if (scope.isServer || !gc || path.isEmpty() || !display_effects::canShow()) return;
    display_effects::addEffect(new PathElectroBeam(path));
    V3 end;
    path.evaluate(&end, path.getLength(), nullptr, false, false);
    auto* flare = new FlickerSprite();
    flare->pSkin = findGameResource<Skin>(u"flareSmall:0");
    flare->position = end;
    flare->color = 0xff00ffffu;
    flare->startIntensity = 8.0f * gc->viewScale;
    flare->rate = 0.75;
    flare->updateVisuals();
    display_effects::addEffect(flare);
    gc->local_setCameraBlend(0.025f, 1.0f);
    playGlobalSound(display_effects::findSound(u"thunder2"), 1.0f);
}
